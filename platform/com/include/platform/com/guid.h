// GUIDs: the 128-bit identifiers of interfaces (IID), classes (CLSID), type libraries and
// component categories, and their registry text form "{20F2E702-55E7-11D1-8121-080009CCA146}".
//
// make_guid reads the text form at compile time, so identifiers are written in code exactly as
// they are registered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/com/types.h"

namespace platform::com {

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
      if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
  }
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using CATID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }

namespace guid_detail {
constexpr int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Reads "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (36 characters, no braces); false when malformed.
constexpr bool parse(const char* text, std::size_t length, GUID* out) {
  if (length != 36) return false;
  std::uint8_t bytes[16] = {};
  std::size_t next = 0;
  for (std::size_t i = 0; i < 36;) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return false;
      ++i;
      continue;
    }
    const int high = hex_value(text[i]);
    const int low = hex_value(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[next++] = static_cast<std::uint8_t>(high * 16 + low);
    i += 2;
  }
  out->Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
               bytes[3];
  out->Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  out->Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) out->Data4[i] = bytes[8 + i];
  return true;
}
}  // namespace guid_detail

// A GUID from its text without braces; a malformed text does not compile.
consteval GUID make_guid(std::string_view text) {
  GUID guid{};
  if (!guid_detail::parse(text.data(), text.size(), &guid)) throw "malformed GUID text";
  return guid;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
std::string guid_to_string(REFGUID guid);
// Reads the braced form, hex digits in either case; false (and *guid untouched) when malformed.
bool guid_from_string(std::string_view text, GUID* guid);

// The braced form as a wide text into buffer of size characters; the characters written with the
// terminator (39), or 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);
// S_OK, or CO_E_CLASSSTRING for a text that is no braced GUID.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);

struct GuidHash {
  std::size_t operator()(const GUID& guid) const noexcept;
};

}  // namespace platform::com
