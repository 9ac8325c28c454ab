// Postal codes in the normal form of each format type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kmrnaadt {

// The normal form of text (blanks around it ignored) for a format type, or nothing when it does
// not fit: ZIP codes "12345" or "12345-6789" (also given as nine digits or with a blank); four
// or five digits for the numeric types; Canadian "K1A 0B1"; British "SW1A 1AA"; other types any
// text of up to ten characters, upper case. An empty text fits no type.
std::optional<std::string> postal_normal_form(int16_t type, std::string_view text);
// The nine digits of a normal-form ZIP code as a number (five digits count as followed by
// 0000); 0 for anything else.
uint32_t zip_code_number(std::string_view zip);
// The status of a postal code that does not fit: 226 for ZIP codes, 244 for the others.
int16_t postal_refusal(int16_t type);

}  // namespace kmrnaadt
