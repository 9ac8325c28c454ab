// Field helpers: rounding, tolerant comparison, blank, digit, date and number fields.
#include "taxdata/field.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace taxdata {

// Checks and converts fixed-width character fields that carry no terminator, and rounds and
// compares doubles with the help of kTolerance. The digit test field_is_numeric guards
// field_to_int, field_read_rate and field_is_date, which convert nothing until it has passed. Date
// parts and two-digit numbers go through field_to_int. The functions share no state.
double round_to_places(double x, int places) {
  const double scale = std::pow(10.0, places);
  // Rounding works on the magnitude and puts the sign back, so halves move away from zero: -2.5 at
  // 0 places gives floor(2.5 + 0.5) = 3, then -3.
  const double sign = x > -kTolerance ? 1.0 : -1.0;
  // + 0.0 turns a negative zero into zero.
  return sign * std::floor(scale * std::fabs(x) + 0.5) / scale + 0.0;
}

bool tolerant_compare(double a, double b, int mode) {
  switch (static_cast<Compare>(mode)) {
    case Compare::equal: return b - kTolerance < a && a < b + kTolerance;
    case Compare::differ: return !(b - kTolerance < a && a < b + kTolerance);
    case Compare::not_above: return a < b + kTolerance;
  }
  // A mode outside the three cases compares as false.
  return false;
}

bool field_is_blank(const char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    // A zero byte ends the text early: after nothing but white space it makes the field blank,
    // whatever bytes follow.
    if (c == 0) return true;
    if (!std::isspace(c)) return false;
  }
  return true;
}

void field_upper(char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    if (c >= 'a' && c <= 'z') field[i] = static_cast<char>(c - 'a' + 'A');
  }
}

bool field_is_numeric(const char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (field[i] < '0' || field[i] > '9') return false;
  return true;
}

bool field_read_rate(const char* field, std::size_t n, float& out) {
  out = 0.0f;
  if (!field_is_numeric(field, n)) return false;
  // As a float first, as the field was read with "%<n>f".
  char text[32] = {};
  // At most 31 digits are taken, which leaves the last zero of text as the terminator strtof
  // needs.
  const std::size_t len = n < sizeof text - 1 ? n : sizeof text - 1;
  std::memcpy(text, field, len);
  const float value = std::strtof(text, nullptr);
  // The digits carry five implied decimals: "00825000" reads as 825000 and becomes 8.25.
  out = static_cast<float>(static_cast<double>(value) * 0.00001);
  return true;
}

bool field_is_date(const char* field) {
  if (!field_is_numeric(field, 8)) return false;
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = field_to_int(field, 4);
  const int month = field_to_int(field + 4, 2);
  const int day = field_to_int(field + 6, 2);
  if (month < 1 || month > 12) return false;
  if (day > kDays[month - 1]) return false;
  if (month == 2 && day == 29 && year % 4 != 0) return false;
  return true;
}

// Pads with zeros and writes no terminator: 7 in 3 bytes becomes "007". The value has to fit n
// digits.
void field_from_int(int value, char* field, std::size_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*d", static_cast<int>(n), value);
  std::memcpy(field, text, n < sizeof text ? n : sizeof text);
}

// Returns -1 when a byte is not a digit. A length of 0 passes the digit test and gives 0.
int field_to_int(const char* field, std::size_t n) {
  if (!field_is_numeric(field, n)) return -1;
  int value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + (field[i] - '0');
  return value;
}

int two_digit_number(const char* field) { return field_to_int(field, 2); }

bool is_borough(const char* city_name) {
  static constexpr const char* kNames[] = {"NEW YORK", "MANHATTAN", "BROOKLYN", "BRONX",    "QUEENS",
                                           "STATEN ISLAND", "RICHMOND", "KINGS", "FLUSHING", "JAMAICA"};
  for (const char* name : kNames)
    if (std::memcmp(city_name, name, 4) == 0) return true;
  return false;
}

}  // namespace taxdata
