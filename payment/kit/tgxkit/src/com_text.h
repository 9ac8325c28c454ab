// COM strings at the kit's boundary: BSTRs in as ANSI texts, ANSI texts out as new BSTRs.
#pragma once

#include <string>

#include "kit/result_codes.h"
#include "platform/com/bstr.h"

namespace tgxkit {

inline std::string ansi(platform::com::BSTR text) { return platform::com::ansi_from_bstr(text); }

// A key id left empty is no key id.
inline const char* key_id_or_none(const std::string& key_id) { return key_id.empty() ? nullptr : key_id.c_str(); }

// Hands a text out through a [out, retval] BSTR.
[[nodiscard]] inline paykit::TgxResult hand_out(const std::string& text, platform::com::BSTR* out) {
  if (out == nullptr) return paykit::TGX_E_POINTER;
  *out = platform::com::bstr_from_ansi(text);
  return *out ? paykit::TGX_S_OK : paykit::TGX_E_OUTOFMEMORY;
}

}  // namespace tgxkit
