// The version stamp at the end of every shipping deliverable: within its last 24 bytes,
// starting at one of the first 16 of them, the marker "KMRVER", the version text ("3.1.93") and
// a NUL. Servers log the stamps of their program and of the modules they load.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

inline constexpr char kVersionMarker[] = "KMRVER";
inline constexpr size_t kVersionTail = 24;
inline constexpr size_t kVersionStarts = 16;

// out (n + 1 bytes) receives the stamp's text of the file, or "Unknown" when the file has none;
// at most n characters. 0 when the file cannot be opened.
[[nodiscard]] int ver_read_stamp(const char* name, char* out, size_t n);
// The three numbers of the stamp "a.b.c" (all 0 first); 1 only when a non-empty third part
// exists (the numbers found so far stay set).
[[nodiscard]] int ver_read_numbers(const char* name, int16_t* first, int16_t* second, int16_t* third);
// The library's own version: "3.1.93" for selector 1, "3.1" for any other value.
const char* lib_version_text(int16_t selector);

}  // namespace foundation
