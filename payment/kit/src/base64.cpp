// Base64 coding.
#include "kit/base64.h"

#include <array>

namespace paykit {
namespace {

// Turns each three bytes into four characters, and back through a 256-entry table built at compile
// time from the same alphabet. The encoder ends its text with a NUL that the returned count leaves
// out; the decoder writes no terminator. Neither takes a capacity, so the caller must provide
// enough room.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kSkip = -1;
constexpr std::int8_t kPad = -2;

constexpr std::array<std::int8_t, 256> make_values() {
  std::array<std::int8_t, 256> values{};
  // Everything starts as skipped, then the alphabet and "=" are filled in. Both marks are
  // negative, apart from the values 0 to 63.
  for (auto& value : values) value = kSkip;
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  values['='] = kPad;
  return values;
}

constexpr std::array<std::int8_t, 256> kValues = make_values();

}  // namespace

std::size_t b64_encode(char* output, const std::uint8_t* input, std::size_t count) {
  char* out = output;
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    const std::uint32_t group = (std::uint32_t{input[i]} << 16) | (std::uint32_t{input[i + 1]} << 8) | input[i + 2];
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 63];
    out[2] = kAlphabet[(group >> 6) & 63];
    out[3] = kAlphabet[group & 63];
    out += 4;
  }
  const std::size_t left = count - i;
  if (left > 0) {
    // Absent bytes count as zero bits: the single byte 4d gives "TQ==".
    const std::uint32_t group = (std::uint32_t{input[i]} << 16) | (left == 2 ? std::uint32_t{input[i + 1]} << 8 : 0);
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 63];
    out[2] = left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    out[3] = '=';
    out += 4;
  }
  *out = '\0';
  return static_cast<std::size_t>(out - output);
}

std::size_t b64_decode(std::uint8_t* output, const char* input, std::size_t count) {
  std::uint8_t* out = output;
  std::int8_t group[4];
  int filled = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The unsigned cast keeps bytes above 0x7f from becoming negative indexes.
    const std::int8_t value = kValues[static_cast<unsigned char>(input[i])];
    if (value == kSkip) continue;
    group[filled++] = value;
    // Bytes are written only for full groups of four, so a shorter remainder at the end yields
    // nothing.
    if (filled < 4) continue;
    filled = 0;
    // A "=" counts as zero bits; where it stands decides how many bytes the group gives.
    std::uint32_t bits = 0;
    for (const std::int8_t v : group) bits = (bits << 6) | static_cast<std::uint32_t>(v < 0 ? 0 : v);
    const int bytes = group[2] == kPad ? 1 : (group[3] == kPad ? 2 : 3);
    out[0] = static_cast<std::uint8_t>(bits >> 16);
    if (bytes > 1) out[1] = static_cast<std::uint8_t>(bits >> 8);
    if (bytes > 2) out[2] = static_cast<std::uint8_t>(bits);
    out += bytes;
  }
  return static_cast<std::size_t>(out - output);
}

}  // namespace paykit
