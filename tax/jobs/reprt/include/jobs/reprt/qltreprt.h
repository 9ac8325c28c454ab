// QLTREPRT.so, the report jobs of the tax family. Each job export takes the caller's window (null:
// the console), writes its listing into the current directory, shows its messages in boxes and
// returns 1 when the report was written or 0; the library runs one job at a time.
#pragma once

#include <cstdint>

#include "platform/window.h"

extern "C" {

// The product taxability files as card parm008 selects, into tax008.out.
std::uint32_t TAX008(platform::HWND window);
// The tax master files as card parm022 selects, into tax022.out.
std::uint32_t TAX022(platform::HWND window);
// The audit lines card parm030 selects, totalled and summed by state, into tax030.out.
std::uint32_t TAX030(platform::HWND window);
// The audit lines card parm032 selects, each in full, into tax032.out.
std::uint32_t TAX032(platform::HWND window);
// The jurisdiction codes of every state (taxstapd, taxjurpd, taxjurcd), into tax911.out.
std::uint32_t TAX911(platform::HWND window);
// The reason codes of taxsrcpd, into tax931.out.
std::uint32_t TAX931(platform::HWND window);
// The tax family's version text (at most 449 characters and a NUL) into buffer; 1, or 0 for no
// buffer.
std::int32_t REPRTVERSIONINFO(char* buffer);

}
