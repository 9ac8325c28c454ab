// Decimal texts of the chart sources and documents read as scaled whole numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace ups {

// The integer part, then exactly decimals digits after the point (missing digits count as 0),
// plus 1 when the next digit is 5 or more; "12.345" with 2 decimals is 1235. Leading blanks and
// one '-' are allowed; reading stops at the first character that does not belong to the number.
// Values beyond 32 bits saturate.
int32_t num_parse_scaled(std::string_view text, int decimals);

// Whether text is a value of a chart's value list: an optional '-', digits with at most one '.',
// and at least one digit, nothing else.
bool num_is_value(std::string_view text);

}  // namespace ups
