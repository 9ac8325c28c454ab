// The one-line text of an address record that travels as one token: postal code, country id,
// company, contact, address line 1, address line 2, city, state or province, alternate country
// name, phone, residential flag (0 or 1) and ZIP code number, each followed by the byte 0xD7.
#pragma once

#include <string>
#include <string_view>

#include "address_fields.h"

namespace kmrnaadt {

inline constexpr char kFieldEnd = static_cast<char>(0xD7);

std::string address_to_line(const AddressReader& record);
// Fills the record from a line (fields cut to the layout's widths; missing fields are empty,
// numbers that do not read as numbers are 0). Everything but the layout is replaced.
void address_from_line(AddressView& record, std::string_view line);

}  // namespace kmrnaadt
