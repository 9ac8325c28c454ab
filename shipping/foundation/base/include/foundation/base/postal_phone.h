// US postal codes and North American phone numbers in their fixed forms.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

inline constexpr size_t kZipTextSize = 11;    // "12345-6789" and its terminator
inline constexpr size_t kPhoneTextSize = 21;  // the phone field: 20 characters and the terminator

// Rewrites a postal code in place as a five-digit and a four-digit part, "12345-6789". text is a
// buffer of size bytes; 0 (text unchanged) when it holds fewer than kZipTextSize.
int txt_zip_format(char* text, size_t size);
// The nine digits of "12345-6789" as a number; 0 for a text of another form.
uint32_t txt_zip_number(const char* text);
// Works on the first 20 characters of a phone text in a buffer of size bytes. Mode 3 keeps only
// the digits (1). Modes 1 and 2 take the last ten digits before an extension ('E', else 'X'),
// right-aligned in ten '0's; the number is valid when the exchange does not begin with 0. Mode 1
// writes the ten digits and gives 1 for a valid number, else 0; mode 2 writes "(312) 555-1212"
// (the area code left out when it is 0) or an empty text for an invalid number, and gives 1.
// Other modes leave the text and give 1. 0 (text unchanged) when the result would not fit.
int txt_format_phone(char* text, int mode, size_t size);

}  // namespace foundation
