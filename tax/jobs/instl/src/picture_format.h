// Numbers printed into a picture mask, as the update jobs keep their hash totals: "9" and "Z"
// take digits from the right, "Z" blanks a leading zero, "." and other characters stand as
// written, "-", "(" and ")" show only for a negative value. Digits that do not fit the mask are
// dropped from the left, so a total of 105 in "99" is "05".
#pragma once

#include <string>
#include <string_view>

namespace qltinstl {

std::string picture_format(double value, std::string_view mask);

// What picture_format gives for a mask of places "9"s, decimals of them after a point, read back
// as a number, without printing it: for a value near a multiple of its last place, as a running
// total of such values is.
double picture_value(double value, int places, int decimals);

}  // namespace qltinstl
