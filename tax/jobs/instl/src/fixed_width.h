// Fixed-width fields appended to a listing line without a format string, each placed as printf
// places "%<width>.<size>s" and "%<width>c": right-aligned in blanks, a string cut at its first
// NUL byte, a character written as it is.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace qltinstl {

inline void append_right(std::string& out, std::string_view text, std::size_t width) {
  const void* nul = std::memchr(text.data(), '\0', text.size());
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
  if (width > length) out.append(width - length, ' ');
  out.append(text.data(), length);
}

inline void append_right(std::string& out, char c, std::size_t width) {
  if (width > 1) out.append(width - 1, ' ');
  out += c;
}

}  // namespace qltinstl
