// Copying fields between the callers' records and the engine's blocks.
//
// Text goes up to the field's width or up to a NUL, and after a NUL the rest of the destination
// is NUL-filled, in both directions. Y/N fields of caller records are binary in the blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace taxengine {

inline void bounded_copy(char* to, const char* from, std::size_t n) {
  std::size_t i = 0;
  for (; i < n && from[i] != '\0'; ++i) to[i] = from[i];
  for (; i < n; ++i) to[i] = '\0';
}

// Fields of one width.
template <std::size_t N>
void copy_field(char (&to)[N], const char (&from)[N]) {
  bounded_copy(to, from, N);
}

// 'N' or '0' is no, anything else yes.
inline uint8_t from_yes_no(char c) { return c == 'N' || c == '0' ? 0 : 1; }
inline char to_yes_no(uint8_t flag) { return flag == 1 ? 'Y' : 'N'; }

}  // namespace taxengine
