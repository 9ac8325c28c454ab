// Windows-1252 to UTF-16 and back.
#include "platform/com/ansi.h"

#include <array>

namespace platform::com {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Inverts the table by search: 0x20AC is at index 0 and gives byte 0x80. Unassigned bytes such as
// 0x81 stand for themselves and so survive a round trip, while U+0080, which is not in the table,
// gives '?'.
char ansi_of(char16_t wide) {
  if (wide < 0x80 || (wide >= 0xA0 && wide <= 0xFF)) return static_cast<char>(wide);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == wide) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

OLECHAR ansi_char_to_wide(char ansi) {
  // Where char is signed, byte 0x80 would be negative, miss the table range and widen to a wrong
  // code unit.
  const auto byte = static_cast<unsigned char>(ansi);
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::u16string ansi_to_wide(std::string_view ansi) {
  std::u16string wide;
  wide.reserve(ansi.size());
  for (const char c : ansi) wide.push_back(ansi_char_to_wide(c));
  return wide;
}

std::string wide_to_ansi(std::u16string_view wide) {
  std::string ansi;
  ansi.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // A surrogate pair is one character and yields one '?'; a lone surrogate falls through to
    // ansi_of, which also gives '?'.
    if (is_high_surrogate(wide[i]) && i + 1 < wide.size() && is_low_surrogate(wide[i + 1])) {
      ansi.push_back('?');
      ++i;
      continue;
    }
    ansi.push_back(ansi_of(wide[i]));
  }
  return ansi;
}

}  // namespace platform::com
