/*
 * Checks, formats and steps through airbill numbers, comparing them as text, which gives numeric
 * order because each valid one has exactly ten digits.
 */
#include "expquote/tables/dhl_airbill.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dhl {

int num_mod7_valid(const char* text) {
  if (text == nullptr || std::strlen(text) != 10) return 0;
  long serial = 0;
  for (int n = 0; n < 10; ++n) {
    if (text[n] < '0' || text[n] > '9') return 0;
    if (n < 9) serial = serial * 10 + (text[n] - '0');
  }
  // Serial 123456789 leaves 1 when divided by 7, so "1234567891" is valid.
  return text[9] == static_cast<char>('0' + serial % 7) ? 1 : 0;
}

std::string dhl_format_airbill(int32_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%09ld%c", static_cast<long>(serial), static_cast<char>('0' + serial % 7));
  return text;
}

int16_t dhl_next_in_range(const AirbillRange& range, std::string* next) {
  if (!num_mod7_valid(range.first.c_str()) || !num_mod7_valid(range.last.c_str()) || range.first > range.last) {
    return kStatusInvalidAirbill;
  }
  long used = 0;
  if (!range.last_used.empty()) {
    if (!num_mod7_valid(range.last_used.c_str())) return kStatusInvalidAirbill;
    used = std::strtol(range.last_used.substr(0, 9).c_str(), nullptr, 10);
  }
  // Tested before adding one, so the serial never grows to ten digits.
  if (used >= kLastSerial) return kStatusRangeExceeded;
  std::string candidate = dhl_format_airbill(static_cast<int32_t>(used + 1));
  // With none used the candidate is serial 1, or the last one used may lie below a new range; both
  // start at range.first.
  if (candidate < range.first) candidate = range.first;
  if (candidate > range.last) return kStatusRangeExceeded;
  *next = candidate;
  return 0;
}

}  // namespace dhl
