// Numbers and booleans as token texts: whole numbers with implied decimals written as decimal
// text ("12.34" for 1234 with 2 decimals), and "True" / "False".
#pragma once

#include <cstddef>
#include <cstdint>

namespace kmrtoken {

inline constexpr size_t kNumberTextSize = 24;  // "-2147483648" with a point and a sign to spare
inline constexpr const char* kTrueText = "True";
inline constexpr const char* kFalseText = "False";

enum TokenRounding : int { kRoundCut = 1, kRoundUp = 2, kRoundHalfUp = 3 };

// value / 10^decimals as text, exactly decimals digits after the point, the minus sign on the
// whole part also when that is zero (-5 with 2 decimals is "-0.05"). decimals is 0 to 9.
void tok_number_text(int32_t value, int decimals, char out[kNumberTextSize]);
// The text read back as a whole number with decimals implied digits; 0 for a text with any
// character other than digits, '-' and '.'. Rounding applies to the digits after the first
// decimals: up (any of them not 0), half up (the first of them 5 or more), else cut.
int32_t tok_read_number(const char* text, int decimals, int rounding);
// A number text is true when it reads as non-zero with rounding up; another text when it
// begins with 't' or 'T'.
bool tok_text_is_true(const char* text);

}  // namespace kmrtoken
