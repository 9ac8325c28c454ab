// Command-line switches of the form -x value or -xvalue (the letter in either case).
#pragma once

#include <cstddef>

namespace foundation {

// The value of switch -letter from argument 1 on: the rest of the argument, or when that is
// empty the next argument unless it begins with '-' (then the empty rest); null when absent.
const char* txt_get_switch(int argc, char* const* argv, char letter);
// The same over the blank-separated words of one command-line text (skip_first skips the
// program's name). The value is copied into out (size bytes, always ended) when out is given;
// 1 when the switch is present, else 0.
int txt_find_switch(const char* command_line, char letter, char* out, size_t size, int skip_first);

}  // namespace foundation
