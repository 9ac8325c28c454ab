// Allocators that end the process on failure, and the replaceable fatal text.
#include "foundation/base/memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/base/popup.h"

namespace foundation {
namespace {

constexpr const char* kDefaultFatalText = "FATAL ERROR!  Unable to allocate memory.";

// Kept in static storage: when memory is exhausted there is no heap left to copy it into.
char g_fatal_text[256];

const char* fatal_text() { return g_fatal_text[0] != '\0' ? g_fatal_text : kDefaultFatalText; }

void* checked(void* block) {
  if (block == nullptr) mem_fatal();
  return block;
}

}  // namespace

void* mem_alloc(size_t size) { return checked(std::malloc(size == 0 ? 1 : size)); }

void* mem_realloc(void* block, size_t size) { return checked(std::realloc(block, size == 0 ? 1 : size)); }

void* mem_alloc_zeroed(size_t count, size_t size) {
  if (count == 0 || size == 0) return checked(std::calloc(1, 1));
  if (count > SIZE_MAX / size) mem_fatal();
  return checked(std::calloc(count, size));
}

void* mem_try_alloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }

void mem_free(void* block) { std::free(block); }

void* mem_fill(void* block, int byte, size_t count) { return std::memset(block, byte, count); }

void mem_set_fatal_text(const char* text) {
  if (text == nullptr) {
    g_fatal_text[0] = '\0';
    return;
  }
  std::strncpy(g_fatal_text, text, sizeof g_fatal_text - 1);
  g_fatal_text[sizeof g_fatal_text - 1] = '\0';
}

void mem_fatal() { fatal_stop(fatal_text(), kExitNoMemory); }

}  // namespace foundation
