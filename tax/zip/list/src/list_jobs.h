// The jobs of POSTLIST, each run once for its export.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace postlist {

std::uint32_t run_zip050(platform::HWND window);
std::uint32_t run_zip055(platform::HWND window);
std::uint32_t run_zip070(platform::HWND window);

}  // namespace postlist
