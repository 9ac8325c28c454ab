// Fatal ends. The process ends at once (no destructors run), so that nothing else touches the
// shared table or the files after the failure; the next process to lock finds the mutex
// abandoned and clears what this one left.
#include "fatal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/base/memory.h"
#include "foundation/base/popup.h"

namespace kmrres {
namespace {

constexpr const char* kMemoryText = "FATAL ERROR!  Unable to allocate memory.";

[[noreturn]] void end(ResourceMessageCallback callback, const char* text, int exit_code) {
  if (callback == nullptr) foundation::fatal_stop(text, exit_code);
  callback(text);
  std::fflush(nullptr);
  ::_exit(exit_code);
}

}  // namespace

void fatal(ResourceMessageCallback callback, const char* code, long number) {
  char text[64];
  std::snprintf(text, sizeof text, "Resource Manager (%s/%ld).", code, number);
  end(callback, text, kExitResourceFailure);
}

void fatal_memory(ResourceMessageCallback callback) { end(callback, kMemoryText, foundation::kExitNoMemory); }

void* allocate(ResourceMessageCallback callback, size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) fatal_memory(callback);
  return block;
}

void* reallocate(ResourceMessageCallback callback, void* block, size_t size) {
  void* grown = std::realloc(block, size == 0 ? 1 : size);
  if (grown == nullptr) fatal_memory(callback);
  return grown;
}

}  // namespace kmrres
