// The jobs of POSTLOAD, each run once for its export.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace postload {

std::uint32_t run_zip010(platform::HWND window);
std::uint32_t run_zip040(platform::HWND window);
std::uint32_t run_zip080(platform::HWND window);

}  // namespace postload
