/*
 * Writes the digits backwards from the lowest, then reverses them into the output.
 */
#include "dhl_money_text.h"

namespace dhl {

void dhl_money_text(int32_t cents, char out[kMoneyTextSize]) {
  const bool negative = cents < 0;
  // Widened before negating, as INT32_MIN has no positive int32_t.
  auto magnitude = static_cast<uint32_t>(negative ? -int64_t{cents} : int64_t{cents});
  char reversed[kMoneyTextSize];
  int length = 0;
  for (int digit = 0; digit < 2; ++digit, magnitude /= 10) reversed[length++] = static_cast<char>('0' + magnitude % 10);
  reversed[length++] = '.';
  // Runs at least once, so 5 cents become "0.05".
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) reversed[length++] = '-';
  for (int at = 0; at < length; ++at) out[at] = reversed[length - 1 - at];
  out[length] = '\0';
}

}  // namespace dhl
