// The kit's allocation table, starting with the C library's functions.
#include "kit/kit_memory.h"

#include <cstdlib>
#include <cstring>

namespace paykit {

KitMemory& kit_memory() {
  static KitMemory table{std::malloc, std::realloc, std::free};
  return table;
}

char* kit_strdup(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(kit_malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

}  // namespace paykit
