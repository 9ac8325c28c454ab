// The file-name-safe character set, used as the digits of numbers written into file names:
// ! # $ % ' ( ) - 0-9 @ A-Z _ ` { } ~ (50 characters, in this order).
#pragma once

namespace foundation {

inline constexpr int kCodeCharCount = 50;

// The character at position among the first n characters of the set; 255 when n < 2, n > 50,
// or position is outside 0 to n - 1.
int txt_code_char(int position, int n);
// The position of c among the first n characters of the set; -1 when absent or n < 2.
int txt_code_index(char c, int n);

}  // namespace foundation
