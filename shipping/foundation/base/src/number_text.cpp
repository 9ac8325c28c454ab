// Scaled decimal numbers.
#include "foundation/base/number_text.h"

#include <cstdint>
#include <limits>

namespace foundation {
namespace {

constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int64_t add_digit(int64_t value, char c) {
  value = value * 10 + (c - '0');
  return value > kLimit ? kLimit : value;
}

}  // namespace

int32_t num_parse_scaled(std::string_view text, int decimals) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  int64_t value = 0;
  while (at < text.size() && is_digit(text[at])) value = add_digit(value, text[at++]);
  bool point = at < text.size() && text[at] == '.';
  if (point) ++at;
  for (int d = 0; d < decimals; ++d) {
    char c = point && at < text.size() && is_digit(text[at]) ? text[at++] : '0';
    value = add_digit(value, c);
  }
  if (point && at < text.size() && is_digit(text[at]) && text[at] >= '5' && value < kLimit) ++value;
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace foundation
