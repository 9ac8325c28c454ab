// The jobs of QLTREPRT, each one run of its export (the export takes the library's lock).
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace qltreprt {

// Tax master report: the tax master files into tax022.out.
std::uint32_t run_tax022(platform::HWND window);

}  // namespace qltreprt
