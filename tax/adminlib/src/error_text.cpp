// Bounded copies of error texts.
#include "adminlib/error_text.h"

#include <cstring>

namespace adminlib {

std::size_t copy_error_text(char* buffer, std::size_t size, const char* text) {
  if (size == 0) return 0;
  const std::size_t n = strnlen(text, size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return n + 1;
}

}  // namespace adminlib
