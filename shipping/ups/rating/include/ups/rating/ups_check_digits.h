// Check digits of the carrier's numbers and the shipper number inside a tracking number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ups {

// The check digit of an 18-character 1Z number: characters 3 to 17, a digit counting its value and
// any other character (upper-cased) its code less 63 modulo 10, weighted 1, 2, 1, 2 ... '0' for a
// text shorter than 17 characters.
char ups_tracking_check_digit(std::string_view number);

// The check digit of an 11-character number (AOD, C.O.D. and consignee billing numbers):
// characters 2 to 10 weighted 1, 2, 1, 2 ...; a non-digit among them counts 0.
char ups_check_digit10(std::string_view number);

// The six characters of the shipper number in an account text: "12 345678X" style accounts give
// characters 4-6 and 8-10, anything else its first six.
std::string ups_shipper_number(std::string_view account);

}  // namespace ups
