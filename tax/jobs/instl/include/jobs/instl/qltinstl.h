// QLTINSTL.so, the load jobs of the tax family. Each job export takes the caller's window (null:
// the console) and runs to its end on the caller's thread; the library runs one job at a time.
// The jobs find their cards and files through the directories of QLTTAX.INI.
#pragma once

#include <cstdint>

#include "platform/window.h"

extern "C" {

// Product file installation from prodseq and card parm006: 1 done, 0 failed.
std::uint32_t TAX006(platform::HWND window);
// Product file update from produpdt and card parm007 (listing tax007.out): 1 done, 2 done with
// refused transactions, 0 stopped before or during the update.
std::uint32_t TAX007(platform::HWND window);
// Tax master update from taxupdt, whose first line is its card (listing tax020.out): 1 done,
// 0 refused or failed.
std::uint32_t TAX020(platform::HWND window);
// Tax master load from newmast and card parm021: 1 done, 0 failed.
std::uint32_t TAX021(platform::HWND window);
// Administration code conversion from parm025 (listing tax025.out): 1 done, 2 done with failed
// rewrites, 0 failed.
std::uint32_t TAX025(platform::HWND window);
// The tax family's version text (at most 449 characters and a NUL) into buffer; 1, or 0 for no
// buffer.
std::int32_t INSTLVERSIONINFO(char* buffer);

}
