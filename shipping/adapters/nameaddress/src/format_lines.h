// The lines that KMRNAADT's formatter leaves in a buffer (lines zero-terminated texts one after
// another), joined with a line feed after each. Counts outside 1 to 100 lines or 1 to 1000
// columns give an empty text: the buffer would be sized from a client's numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nameaddress {

inline constexpr int kMaxFormatLines = 100;
inline constexpr int kMaxFormatWidth = 1000;

// fill writes into a zero-filled buffer of lines × (width + 1) + 1 bytes.
std::string format_lines(int lines, int width, const std::function<void(char* buffer)>& fill);

}  // namespace nameaddress
