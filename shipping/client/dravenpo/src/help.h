// The help call: a help file shown by the desktop's opener, or, without a desktop, a line in the
// log saying what was asked for.
#pragma once

#include <cstdint>

namespace dravenpo {

inline constexpr uint32_t kHelpQuit = 2;

// 1 when the help was shown (or logged), 0 when the file does not exist or cannot be opened.
int show_help(const char* help_file, uint32_t command, uintptr_t data);

}  // namespace dravenpo
