// BSTR: the component model's string, a pointer to UTF-16 characters that are preceded by their
// length in bytes (32 bits) and followed by a terminator. A null BSTR is the empty string.
//
// The Sys... functions keep the original's contracts; Bstr owns one BSTR and converts to and from
// ANSI texts (ansi.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/com/types.h"

namespace platform::com {

using BSTR = OLECHAR*;

// A copy of a terminated text; null for a null text or when memory runs out.
BSTR SysAllocString(LPCOLESTR text);
// length characters copied from text (uninitialised, terminator set, when text is null).
BSTR SysAllocStringLen(LPCOLESTR text, UINT length);
// length bytes copied from bytes, with a wide terminator after them.
BSTR SysAllocStringByteLen(const char* bytes, UINT length);
// Replaces *target by a copy of text; 0 (and *target untouched) when memory runs out.
INT SysReAllocString(BSTR* target, LPCOLESTR text);
void SysFreeString(BSTR text);
// Characters and bytes without the terminator; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(LPCOLESTR text) : text_(SysAllocString(text)) {}
  explicit Bstr(std::u16string_view text);
  Bstr(const Bstr& other) : text_(other.copy()) {}
  Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  Bstr& operator=(Bstr other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~Bstr() { SysFreeString(text_); }

  // The ANSI text converted; a Bstr that could not be made is null.
  static Bstr from_ansi(std::string_view ansi);
  // Adopts a BSTR the caller owned.
  static Bstr adopt(BSTR text) {
    Bstr owner;
    owner.text_ = text;
    return owner;
  }

  BSTR get() const { return text_; }
  // A new BSTR with the same characters, for handing out; null when memory runs out.
  BSTR copy() const { return text_ ? SysAllocStringLen(text_, SysStringLen(text_)) : nullptr; }
  BSTR detach() { return std::exchange(text_, nullptr); }
  // For out parameters: frees what is held and gives the slot to fill.
  BSTR* out() {
    SysFreeString(std::exchange(text_, nullptr));
    return &text_;
  }

  UINT length() const { return SysStringLen(text_); }
  std::u16string_view view() const { return text_ ? std::u16string_view(text_, length()) : std::u16string_view(); }
  std::string ansi() const;

 private:
  BSTR text_ = nullptr;
};

// The ANSI text of a BSTR (null gives "").
std::string ansi_from_bstr(BSTR text);
// A new BSTR of an ANSI text, null when memory runs out.
BSTR bstr_from_ansi(std::string_view ansi);

}  // namespace platform::com
