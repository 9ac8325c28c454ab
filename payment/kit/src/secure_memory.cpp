// Wipes that survive optimisation, and comparisons that run in constant time.
#include "kit/secure_memory.h"

#include <cstdint>
#include <cstring>

namespace paykit {

void secure_wipe(void* buffer, std::size_t length) {
  if (buffer == nullptr || length == 0) return;
  std::memset(buffer, 0, length);
  // The barrier tells the compiler the zeroed memory is still read.
  __asm__ __volatile__("" : : "r"(buffer) : "memory");
}

int constant_time_equal(const void* a, const void* b, std::size_t length) {
  const auto* x = static_cast<const volatile std::uint8_t*>(a);
  const auto* y = static_cast<const volatile std::uint8_t*>(b);
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < length; ++i) difference |= x[i] ^ y[i];
  return difference == 0 ? 1 : 0;
}

int constant_time_text_equal(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b ? 1 : 0;
  const std::size_t length = std::strlen(a);
  if (std::strlen(b) != length) return 0;
  return constant_time_equal(a, b, length);
}

}  // namespace paykit
