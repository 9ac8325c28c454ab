// Cents through the family's decimal formatter.
#include "pkgroll/cents_text.h"

#include <cstdio>

#include "foundation/base/decimal_text.h"

namespace pkgroll {

Cents::Cents(int64_t cents, int whole) {
  char number[32];
  foundation::num_format_decimals(number, sizeof number, cents, 2);
  std::snprintf(text, sizeof text, "%*s", whole > 0 ? whole + 3 : 0, number);
}

}  // namespace pkgroll
