// Whole numbers below 10^18 are written digit by digit; anything else goes to snprintf.
#include "whole_number_text.h"

#include <cmath>
#include <cstdio>

namespace taxengine {

// Takes the digits off from the right into a buffer, then writes sign, zeros and the digits turned
// round, so -12 in 5 gives -0012. Fractions, negative zero, NaN, a negative width and magnitudes
// from 1e18 go to snprintf instead.
int whole_number_text(double value, int width, char* out, std::size_t size) {
  if (!(std::fabs(value) < 1e18) || value != std::trunc(value) || std::signbit(value) != (value < 0) ||
      width < 0) {
    return std::snprintf(out, size, "%0*.0f", width, value);
  }
  const bool negative = value < 0;
  unsigned long long magnitude = static_cast<unsigned long long>(negative ? -value : value);
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int signs = negative ? 1 : 0;
  const int length = width > count + signs ? width : count + signs;
  // The terminator needs room too; without it snprintf does the cutting and returns the full
  // length.
  if (static_cast<std::size_t>(length) >= size) return std::snprintf(out, size, "%0*.0f", width, value);
  int at = 0;
  if (negative) out[at++] = '-';
  while (at < length - count) out[at++] = '0';
  while (count > 0) out[at++] = digits[--count];
  out[at] = '\0';
  return length;
}

}  // namespace taxengine
