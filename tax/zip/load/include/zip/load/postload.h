// POSTLOAD.so, the zip load jobs. Each job export takes the caller's window (null: the console),
// which owns its message boxes and takes its progress lines, and returns 1 when the job was done
// or 0; the library runs one job at a time.
#pragma once

#include <cstdint>

#include "platform/window.h"

extern "C" {

// The zip master "zipindx" built anew from "zipseq", without the states card parmz010 names.
std::uint32_t ZIP010(platform::HWND window);
// The transactions of "zipupdt" proven by their hash totals and applied to "zipindx", without the
// states card parmz040 names; listing zip040.out.
std::uint32_t ZIP040(platform::HWND window);
// The county file "cntyind" built anew from "cntyseq".
std::uint32_t ZIP080(platform::HWND window);
// The zip version text with POSTLOAD's build stamp (at most 208 characters and a NUL) into
// buffer; 1, or 0 for no buffer.
std::int32_t POSTLOADINFO(char* buffer);

}
