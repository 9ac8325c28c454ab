// Implied-decimal numbers as text.
#include "foundation/base/decimal_text.h"

#include <cinttypes>
#include <cstdio>

namespace foundation {

int num_format_decimals(char* out, size_t size, int64_t value, int decimals) {
  constexpr int kMostDecimals = 18;
  if (decimals > kMostDecimals) decimals = kMostDecimals;
  // The magnitude as unsigned, so that the lowest value has one too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const char* sign = value < 0 ? "-" : "";
  if (decimals <= 0) return std::snprintf(out, size, "%s%" PRIu64, sign, magnitude);
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return std::snprintf(out, size, "%s%" PRIu64 ".%0*" PRIu64, sign, magnitude / scale, decimals, magnitude % scale);
}

}  // namespace foundation
