// The system's ANSI code page (Windows-1252) and UTF-16, both ways.
//
// Components keep 8-bit texts in the ANSI code page and convert COM strings on entry and exit.
// Every byte has a wide character (the five bytes 1252 leaves undefined stand for the control
// characters of the same number), so ANSI to wide to ANSI is exact; a wide character the code
// page lacks becomes "?", one for each character (a surrogate pair is one).
#pragma once

#include <string>
#include <string_view>

#include "platform/com/types.h"

namespace platform::com {

OLECHAR ansi_char_to_wide(char ansi);
std::u16string ansi_to_wide(std::string_view ansi);
std::string wide_to_ansi(std::u16string_view wide);

}  // namespace platform::com
