// Postal code ranges: whether a code lies in one, and whether a range suits a country.
#pragma once

#include <cstdint>

namespace kmrnaadt {

// ZIP codes compare as numbers (a five-digit bound against the code's first five digits, a
// nine-digit one against all nine); other formats character by character over the bound's
// length. 0 for a code or bound that is not a postal code of the type.
bool postal_in_range(int16_t type, const char* code, const char* start, const char* end);

// Checks the range for the country's postal format and rewrites both ends (buffers of at least
// 11 bytes) into their normal form: ZIP codes with their four-digit part ("-0000" when it was
// missing), other codes as the format writes them. On failure the ends are unchanged and message
// (when given, kRangeMessageSize bytes) receives the reason; on success it becomes empty.
[[nodiscard]] bool postal_range_validate(int16_t country_id, char* start, char* end, char* message);

}  // namespace kmrnaadt
