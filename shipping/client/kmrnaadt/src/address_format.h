// An address as printed lines, by its country's rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "address_fields.h"

namespace kmrnaadt {

// The lines in printing order, without empty ones: company, contact and the address lines as the
// flags ask; the city line (US and Canada "City, ST  Postal"; British postal codes on a line of
// their own; the numeric European formats "Postal City"; others "City State Postal"); the
// country and the phone as the flags ask.
std::vector<std::string> address_lines(const AddressReader& record, uint32_t flags);
// The country's display name as the record gives it (alternate name first); "" when unknown.
// An alternate name is copied into a buffer of the calling thread, valid until its next call.
const char* country_name(const AddressReader& record);

// Writes exactly `lines` NUL-terminated lines of at most width characters into buffer, then a
// closing NUL; gives the number of lines that are not empty.
[[nodiscard]] int16_t format_address(const AddressReader& record, int lines, int width, char* buffer, uint32_t flags);

}  // namespace kmrnaadt
