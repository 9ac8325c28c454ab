// Number and boolean texts of token items.
#include "token_numbers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace kmrtoken {
namespace {

// Converts between scaled 32-bit integers and decimal text, and decides which texts count as true.
// Both directions clamp decimals first and compute in 64 bits, so the scaling cannot overflow
// before the result is narrowed.
constexpr int kMaxDecimals = 9;  // 10^decimals must fit 32 bits

int64_t power_of_ten(int decimals) {
  int64_t power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  return power;
}

int clamp_decimals(int decimals) { return std::clamp(decimals, 0, kMaxDecimals); }

// The cast matters because std::isdigit is undefined for negative char values other than EOF.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// An empty text passes and later reads as 0.
bool is_number_text(const char* text) {
  for (const char* p = text; *p != '\0'; ++p)
    if (!is_digit(*p) && *p != '-' && *p != '.') return false;
  return true;
}

// Whether the leading integer of text (an optional sign, then digits) is not 0.
bool leading_integer_is_nonzero(const char* text) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  for (; is_digit(*p); ++p)
    if (*p != '0') return true;
  return false;
}

}  // namespace

void tok_number_text(int32_t value, int decimals, char out[kNumberTextSize]) {
  decimals = clamp_decimals(decimals);
  if (decimals == 0) {
    std::snprintf(out, kNumberTextSize, "%ld", static_cast<long>(value));
    return;
  }
  // Widening comes before the negation, since the magnitude of INT32_MIN does not fit 32 bits.
  int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
  int64_t power = power_of_ten(decimals);
  // The remainder is zero-padded to decimals digits: 7005 with 3 decimals gives 7 and 5, written
  // "7.005".
  std::snprintf(out, kNumberTextSize, "%s%lld.%0*lld", value < 0 ? "-" : "", static_cast<long long>(magnitude / power),
                decimals, static_cast<long long>(magnitude % power));
}

int32_t tok_read_number(const char* text, int decimals, int rounding) {
  if (text == nullptr || !is_number_text(text)) return 0;
  decimals = clamp_decimals(decimals);

  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  int64_t whole = 0;
  // Holding whole at 2147483648 keeps the later product with 10^9 inside 64 bits, and still lets
  // "-2147483648" read exactly.
  for (; is_digit(*p); ++p) whole = std::min<int64_t>(whole * 10 + (*p - '0'), int64_t{INT32_MAX} + 1);

  const char* point = std::strchr(text, '.');
  const char* fraction = point != nullptr ? point + 1 : "";
  size_t fraction_length = std::strlen(fraction);
  int64_t magnitude = whole * power_of_ten(decimals);
  int64_t place = power_of_ten(decimals);
  for (int i = 0; i < decimals; ++i) {
    place /= 10;
    // Missing digits count as zeros: "1.5" with 3 decimals is 1000 + 500.
    if (static_cast<size_t>(i) < fraction_length) magnitude += (fraction[i] - '0') * place;
  }
  const char* rest = fraction + std::min(fraction_length, static_cast<size_t>(decimals));
  // "1.2345" with 2 decimals leaves "45": rounding up gives 124, half up 123. The sign comes
  // afterwards, so rounding moves away from zero.
  if ((rounding == kRoundUp && leading_integer_is_nonzero(rest)) ||
      (rounding == kRoundHalfUp && static_cast<unsigned char>(rest[0]) >= '5'))
    ++magnitude;

  int64_t value = text[0] == '-' ? -magnitude : magnitude;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool tok_text_is_true(const char* text) {
  // Rounding up keeps small fractions true: "0.3" reads as 1.
  if (is_number_text(text)) return tok_read_number(text, 0, kRoundUp) != 0;
  return text[0] == 't' || text[0] == 'T';
}

}  // namespace kmrtoken
