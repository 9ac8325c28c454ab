// BSTR allocation: a 4-byte byte count, the characters and a wide terminator in one block.
#include "platform/com/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/com/ansi.h"

namespace platform::com {
namespace {

// A BSTR points just past this prefix, at its first character, so the block to free starts kPrefix
// bytes earlier.
constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// Byte counts are 32-bit; the block also holds the prefix and the terminator.
constexpr std::size_t kMaxBytes = 0xFFFFFFFFu - kPrefix - sizeof(OLECHAR) - 1;

BSTR allocate(std::size_t bytes) {
  // Checked before the sizes are added, so that the count fits its 32-bit prefix. For three
  // characters, bytes is 6 and the block takes 4 + 6 + 3 = 13.
  if (bytes > kMaxBytes) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR) + 1));
  if (block == nullptr) return nullptr;
  const auto count = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &count, kPrefix);
  // Two zero bytes after an odd byte count too, so the text is terminated either way.
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR) + 1);
  return reinterpret_cast<BSTR>(block + kPrefix);
}

unsigned char* block_of(BSTR text) { return reinterpret_cast<unsigned char*>(text) - kPrefix; }

std::size_t terminated_length(LPCOLESTR text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

BSTR SysAllocString(LPCOLESTR text) {
  if (text == nullptr) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(terminated_length(text)));
}

// With null text the characters are left uninitialised, only the count and terminator being set;
// bstr_from_ansi relies on this to fill them itself.
BSTR SysAllocStringLen(LPCOLESTR text, UINT length) {
  BSTR made = allocate(std::size_t{length} * sizeof(OLECHAR));
  if (made != nullptr && text != nullptr) std::memcpy(made, text, std::size_t{length} * sizeof(OLECHAR));
  return made;
}

// The bytes are copied unconverted, and length may be odd.
BSTR SysAllocStringByteLen(const char* bytes, UINT length) {
  BSTR made = allocate(length);
  if (made != nullptr && bytes != nullptr) std::memcpy(made, bytes, length);
  return made;
}

INT SysReAllocString(BSTR* target, LPCOLESTR text) {
  if (target == nullptr) return 0;
  // The copy is made before the old string is freed, so text may point into *target, and a failed
  // allocation leaves *target as it was. Null text is not a failure: it sets *target to null and
  // returns 1.
  BSTR made = SysAllocString(text);
  if (made == nullptr && text != nullptr) return 0;
  SysFreeString(*target);
  *target = made;
  return 1;
}

void SysFreeString(BSTR text) {
  if (text != nullptr) std::free(block_of(text));
}

UINT SysStringByteLen(BSTR text) {
  if (text == nullptr) return 0;
  std::uint32_t count;
  std::memcpy(&count, block_of(text), kPrefix);
  return count;
}

// An odd byte count rounds down: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

// An empty view still gives an allocated string of length zero, not null, unless memory runs out.
Bstr::Bstr(std::u16string_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}

Bstr Bstr::from_ansi(std::string_view ansi) { return adopt(bstr_from_ansi(ansi)); }

std::string Bstr::ansi() const { return wide_to_ansi(view()); }

std::string ansi_from_bstr(BSTR text) {
  // The length comes from the prefix, not from a search for the terminator, so embedded zero
  // characters are kept.
  return text ? wide_to_ansi(std::u16string_view(text, SysStringLen(text))) : std::string();
}

BSTR bstr_from_ansi(std::string_view ansi) {
  BSTR made = SysAllocStringLen(nullptr, static_cast<UINT>(ansi.size()));
  if (made == nullptr) return nullptr;
  // Each byte becomes exactly one code unit, so the length allocated from ansi.size() is filled
  // completely.
  for (std::size_t i = 0; i < ansi.size(); ++i) made[i] = ansi_char_to_wide(ansi[i]);
  return made;
}

}  // namespace platform::com
