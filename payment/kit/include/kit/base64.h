// Base64 with the RFC 2045 alphabet, "=" padding and no line breaks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace paykit {

// Characters needed for n bytes, the terminator included: (n + 2) / 3 * 4 + 1.
constexpr std::size_t b64_encoded_size(std::size_t n) { return (n + 2) / 3 * 4 + 1; }

// An upper bound of the bytes n characters decode to: (n + 3) / 4 * 3.
constexpr std::size_t b64_decoded_size(std::size_t n) { return (n + 3) / 4 * 3; }

// Writes the text and a terminator; returns the number of characters.
std::size_t b64_encode(char* output, const std::uint8_t* input, std::size_t count);

// Writes the bytes of the first count characters; returns their number. Characters outside the
// alphabet and "=" (line breaks, blanks, bytes of 0x80 and up) are passed over; each four accepted
// characters give 3 bytes (2 when the fourth is "=", 1 when the third is); an incomplete last
// group is dropped.
std::size_t b64_decode(std::uint8_t* output, const char* input, std::size_t count);

}  // namespace paykit
