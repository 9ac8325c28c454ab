// Picture masks.
#include "picture_format.h"

#include <cmath>
#include <cstdio>

namespace qltinstl {
namespace {

// Prints a number into a mask by making a plain zero-padded string of digits and dealing it out
// from the right. A second pass from the left then blanks leading zeros. picture_value reaches the
// same number by arithmetic alone, without the sign.
bool digit_place(char c) { return c == '9' || c == 'Z'; }

int decimals_of(std::string_view mask) {
  const std::size_t point = mask.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (char c : mask.substr(point + 1))
    if (digit_place(c)) ++decimals;
  return decimals;
}

}  // namespace

std::string picture_format(double value, std::string_view mask) {
  const bool negative = value < 0;
  char printed[128];
  // Padding to the mask's length gives every digit place a digit. For -12.5 in "ZZ,ZZ9.99-" this
  // prints 0000012.50, and the result is four blanks followed by 12.50-.
  std::snprintf(printed, sizeof printed, "%0*.*f", static_cast<int>(mask.size()), decimals_of(mask), std::fabs(value));
  std::string digits;
  for (const char* p = printed; *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;

  std::string out(mask);
  std::size_t next = digits.size();
  for (std::size_t i = mask.size(); i-- > 0;) {
    const char c = mask[i];
    if (digit_place(c)) {
      out[i] = next > 0 ? digits[--next] : '0';
    } else if (c == '-') {
      out[i] = negative ? '-' : ' ';
    } else if (c == '(' || c == ')') {
      out[i] = negative ? c : ' ';
    }
  }
  // Leading zeros of "Z" places, and the commas among them, become blanks.
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == 'Z' && out[i] == '0') {
      out[i] = ' ';
    } else if (mask[i] == ',' && (i == 0 || out[i - 1] == ' ')) {
      // The comma goes only when the place before it was blanked, so this pass has to run from
      // left to right.
      out[i] = ' ';
    } else if (mask[i] != '-' && mask[i] != '(') {
      break;
    }
  }
  return out;
}

double picture_value(double value, int places, int decimals) {
  double unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  long long modulus = 1;
  for (int i = 0; i < places; ++i) modulus *= 10;
  // Rounding absorbs the small drift of a running total, and the remainder drops digits on the
  // left: 123.45 with 4 places and 2 decimals is 12345, then 2345, then 23.45.
  const long long kept = std::llround(std::fabs(value) * unit) % modulus;
  return static_cast<double>(kept) / unit;
}

}  // namespace qltinstl
