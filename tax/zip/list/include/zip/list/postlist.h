// POSTLIST.so, the zip report jobs. Each job export takes the caller's window (null: the console),
// writes its listing into the current directory, shows its messages in boxes and returns 1 when
// the report was written or 0; the library runs one job at a time.
#pragma once

#include <cstdint>

#include "platform/window.h"

extern "C" {

// The zip master by state in city or ZIP order, as card parmz050 selects, into zip050.out.
std::uint32_t ZIP050(platform::HWND window);
// Each selected state's ZIP ranges by city with their county names (card parmz055), into
// zip055.out.
std::uint32_t ZIP055(platform::HWND window);
// The county file by state, into zip070.out.
std::uint32_t ZIP070(platform::HWND window);
// The zip version text with POSTLIST's build stamp (at most 208 characters and a NUL) into
// buffer; 1, or 0 for no buffer.
std::int32_t POSTLISTINFO(char* buffer);

}
