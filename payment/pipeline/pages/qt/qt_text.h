// The components' 8-bit texts (the ANSI code page) shown in and read back from Qt's controls.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/com/ansi.h"

namespace cardpipe_pages {

inline QString ToQt(std::string_view ansi) {
  const std::u16string wide = platform::com::ansi_to_wide(ansi);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

inline std::string FromQt(const QString& text) {
  return platform::com::wide_to_ansi(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

}  // namespace cardpipe_pages
