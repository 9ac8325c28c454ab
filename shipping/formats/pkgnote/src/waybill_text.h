// Texts of fixed fields as the waybill prints them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace pkgnote {

// A field's text up to its terminator or its end.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

inline std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace pkgnote
