// GUID text forms.
#include "platform/com/guid.h"

#include <cstdio>
#include <cstring>

namespace platform::com {

// Converts GUIDs to and from their braced text form and hashes them for use as keys. The
// wide-character calls are built on the narrow ones, so one formatter and one parser decide the
// format. The text is 38 characters long: 32 hex digits, four hyphens and two braces.
std::string guid_to_string(REFGUID g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

bool guid_from_string(std::string_view text, GUID* guid) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  GUID read{};
  // Parsing goes into a local, so a malformed text leaves the caller's GUID unchanged.
  if (!guid_detail::parse(text.data() + 1, 36, &read)) return false;
  *guid = read;
  return true;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size) {
  const std::string text = guid_to_string(guid);
  // The size and the result both count the terminator: a buffer of 39 is enough, and 38 gives 0.
  if (buffer == nullptr || size < static_cast<int>(text.size()) + 1) return 0;
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
  buffer[text.size()] = 0;
  return static_cast<int>(text.size()) + 1;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) return CO_E_CLASSSTRING;
  std::string narrow;
  for (LPCOLESTR p = text; *p != 0; ++p) {
    // Without the first test a wide character could be cut down to a valid digit, as U+0141 would
    // become "A". The second stops reading an overlong text early.
    if (*p > 0x7F || narrow.size() > 38) return CO_E_CLASSSTRING;
    narrow.push_back(static_cast<char>(*p));
  }
  return guid_from_string(narrow, clsid) ? S_OK : CO_E_CLASSSTRING;
}

std::size_t GuidHash::operator()(const GUID& guid) const noexcept {
  std::uint64_t halves[2];
  std::memcpy(halves, &guid, sizeof halves);
  // One half is multiplied before the two are combined; otherwise every GUID with equal halves
  // would hash to 0.
  return static_cast<std::size_t>(halves[0] * 0x9E3779B97F4A7C15ull ^ halves[1]);
}

}  // namespace platform::com
