// The library's one way of failing: the message callback, then the end of the process.
#pragma once

#include <cstddef>

#include "kmrres/resources.h"

namespace kmrres {

inline constexpr int kExitResourceFailure = 251;

// Calls back with "Resource Manager (code/number)." and ends the process with exit code 251.
// Without a callback the text goes to the fatal pop-up.
[[noreturn]] void fatal(ResourceMessageCallback callback, const char* code, long number);
// Calls back with the memory failure text and ends the process with exit code 250.
[[noreturn]] void fatal_memory(ResourceMessageCallback callback);
// A block from the allocator, or the memory failure.
void* allocate(ResourceMessageCallback callback, size_t size);
void* reallocate(ResourceMessageCallback callback, void* block, size_t size);

}  // namespace kmrres
