// The jobs of QLTINSTL, each one run of its export (the export takes the library's lock).
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace qltinstl {

// Product file installation: prodseq into the three product taxability files.
std::uint32_t run_tax006(platform::HWND window);
// Product file update: produpdt applied to the product taxability files.
std::uint32_t run_tax007(platform::HWND window);
// Tax master update: taxupdt applied to the tax master files.
std::uint32_t run_tax020(platform::HWND window);
// Tax master load: newmast into the three tax master files.
std::uint32_t run_tax021(platform::HWND window);
// Administration code conversion: parm025's codes given to the tax master records.
std::uint32_t run_tax025(platform::HWND window);

}  // namespace qltinstl
