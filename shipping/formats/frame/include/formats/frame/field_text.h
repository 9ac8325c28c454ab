// The text of a fixed field of a stored record: up to its terminator, never past the field, so
// that a record written without one is read no further than its own bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace fmtframe {

template <size_t N>
std::string frame_field_text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace fmtframe
