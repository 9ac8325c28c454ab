// Small routines on fixed-width fields and numbers that the engine and the batch jobs share.
//
// Fields are fixed-width, blank-padded and not terminated; each routine takes the field's
// address and width (the array overloads take the width from the array).
#pragma once

#include <cstddef>
#include <string_view>

namespace taxdata {

// The tolerance of every comparison of amounts.
inline constexpr double kTolerance = 0.000005;

// Half away from zero at n places; a value within the tolerance of zero counts as positive.
double round_to_places(double x, int places);

enum class Compare { equal = 0, differ = 1, not_above = 2 };
// equal: b - t < a < b + t; differ: the opposite; not_above: a < b + t. Other modes give false.
bool tolerant_compare(double a, double b, int mode);

// True when the first n characters are white space; a NUL ends the test with true.
bool field_is_blank(const char* field, std::size_t n);
template <std::size_t N>
bool field_is_blank(const char (&field)[N]) {
  return field_is_blank(field, N);
}

void field_upper(char* field, std::size_t n);
template <std::size_t N>
void field_upper(char (&field)[N]) {
  field_upper(field, N);
}

bool field_is_numeric(const char* field, std::size_t n);
template <std::size_t N>
bool field_is_numeric(const char (&field)[N]) {
  return field_is_numeric(field, N);
}

// A digit field read as a number and scaled by 0.00001 ("06250" is 0.0625); false with 0.0
// when the field is not all digits.
bool field_read_rate(const char* field, std::size_t n, float& out);

// YYYYMMDD with a month of 1 to 12 and a day not above the month's length; 29 February only in
// years divisible by 4; a day of 00 passes.
bool field_is_date(const char* field);

// The integer with leading zeros in n characters, no terminator; of a longer number only the
// first n characters remain.
void field_from_int(int value, char* field, std::size_t n);

// The value of an n-digit field; -1 when it holds anything but digits.
int field_to_int(const char* field, std::size_t n);

// The two-digit number of a field of two digits, else -1.
int two_digit_number(const char* field);

// True when the first four characters of the city name are those of one of the New York
// boroughs and city names the engine knows.
bool is_borough(const char* city_name);

// True when the field holds text followed by blanks (the field's width is N).
template <std::size_t N>
bool field_equals(const char (&field)[N], std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    const char want = i < text.size() ? text[i] : ' ';
    if (field[i] != want) return false;
  }
  return true;
}

}  // namespace taxdata
