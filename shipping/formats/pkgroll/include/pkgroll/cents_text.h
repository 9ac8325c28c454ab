// Amounts in cents as the UPS day documents print them: "12.34", a charge net of a larger
// discount "-3.50" (the sign once), right-aligned where a format gave the whole part a width.
#pragma once

#include <cstdint>

namespace pkgroll {

struct Cents {
  // whole: the width of the whole part ("%10ld.%02ld" is 10); 0 for the text alone.
  explicit Cents(int64_t cents, int whole = 0);
  operator const char*() const { return text; }
  char text[40];
};

}  // namespace pkgroll
