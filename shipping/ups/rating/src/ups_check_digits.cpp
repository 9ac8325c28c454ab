/*
 * Computes the check digits of tracking numbers and of eleven-character document numbers, and
 * takes the six-character shipper number out of an account text.
 */
#include "ups/rating/ups_check_digits.h"

#include <cctype>

namespace ups {

namespace {

// The digit that brings the sum up to a multiple of 10: a sum of 37 gives 3, and the outer
// remainder turns the 10 of a sum of 40 into 0.
char digit_for(unsigned sum) { return static_cast<char>('0' + (10 - sum % 10) % 10); }

}  // namespace

char ups_tracking_check_digit(std::string_view number) {
  unsigned sum = 0;
  for (size_t i = 2; i < 17 && i < number.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(number[i]);
    unsigned value = std::isdigit(c) ? c - '0' : static_cast<unsigned>(((std::toupper(c) - 63) % 10 + 10) % 10);
    sum += ((i - 2) % 2 == 0) ? value : 2 * value;
  }
  return digit_for(sum);
}

char ups_check_digit10(std::string_view number) {
  unsigned sum = 0;
  // Skips the leading letter and doubles every second digit: D123456789 sums to
  // 1+4+3+8+5+12+7+16+9 = 65, so the digit is 5.
  for (size_t i = 1; i < 10 && i < number.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(number[i]);
    unsigned value = std::isdigit(c) ? c - '0' : 0;
    sum += ((i - 1) % 2 == 0) ? value : 2 * value;
  }
  return digit_for(sum);
}

std::string ups_shipper_number(std::string_view account) {
  // "12 345 678" gives "345678"; an account in another form gives its first six characters, or
  // fewer when it is shorter.
  if (account.size() == 10 && account[2] == ' ')
    return std::string(account.substr(3, 3)) + std::string(account.substr(7, 3));
  return std::string(account.substr(0, 6));
}

}  // namespace ups
