// Whether a text holds nothing but spaces.
#pragma once

#include <cstddef>

namespace foundation {

// 1 when the text is empty or holds only spaces (a null text counts as empty).
int txt_is_blank(const char* text);
// 1 when the first n characters, or all of a shorter text, are spaces.
int txt_is_blank_n(const char* text, size_t n);

}  // namespace foundation
