// Decimal texts read as scaled whole numbers: amounts, weights and speeds with implied decimals.
#pragma once

#include <cstdint>
#include <string_view>

namespace foundation {

// The integer part, then exactly decimals digits after the point (missing digits count as 0),
// plus 1 when the next digit is 5 or more; "12.345" with 2 decimals is 1235. Leading blanks and
// one '-' are allowed; reading stops at the first character that does not belong to the number.
// Values beyond 32 bits saturate.
int32_t num_parse_scaled(std::string_view text, int decimals);

}  // namespace foundation
