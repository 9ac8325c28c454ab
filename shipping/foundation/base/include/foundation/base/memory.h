// Allocation for the shipping family: running out of memory is fatal, never an error code.
//
// Every allocator except mem_try_alloc stops the process through the fatal pop-up (popup.h) with
// the fatal text and exit code 250 when the system refuses the request.
#pragma once

#include <cstddef>

namespace foundation {

inline constexpr int kExitNoMemory = 250;

// A block of size bytes (0 is taken as 1).
void* mem_alloc(size_t size);
// Resizes block (none allocates); size 0 is taken as 1.
void* mem_realloc(void* block, size_t size);
// A zero-filled block for count items of size bytes each; 1 byte when either is 0.
void* mem_alloc_zeroed(size_t count, size_t size);
// Like mem_alloc, but gives null on failure.
void* mem_try_alloc(size_t size);
// Frees a block from the allocators above; null is ignored.
void mem_free(void* block);
// Sets count bytes of block to byte; gives block.
void* mem_fill(void* block, int byte, size_t count);

// Replaces the fatal text (language support); the text is copied. Null restores the default.
void mem_set_fatal_text(const char* text);
// Shows the fatal text and ends the process with exit code 250.
[[noreturn]] void mem_fatal();

}  // namespace foundation
