// Reading the audit record's fields.
#include "audit_fields.h"

#include <cstdlib>
#include <cstring>

namespace qltreprt {

// Converts fixed-width audit fields that carry no terminating NUL. The amount is therefore copied
// into a longer buffer before strtoll reads it, while the date functions work on exactly eight
// characters, whose year-first order makes a text comparison follow the calendar.
double audit_amount(const char (&field)[13]) {
  char text[14];
  std::memcpy(text, field, 13);
  text[13] = '\0';
  char* end = nullptr;
  const long long cents = std::strtoll(text, &end, 10);
  return end == text ? 0.0 : static_cast<double>(cents) * 0.01;
}

bool date_within(const char* date, const char* from, const char* to) {
  return std::memcmp(date, from, 8) >= 0 && std::memcmp(date, to, 8) <= 0;
}

std::string mmddccyy(const char* ccyymmdd) { return std::string(ccyymmdd + 4, 4) + std::string(ccyymmdd, 4); }

}  // namespace qltreprt
