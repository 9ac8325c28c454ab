// The jobs of QLTREPRT, each one run of its export (the export takes the library's lock).
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace qltreprt {

// Product file report: the product taxability files into tax008.out.
std::uint32_t run_tax008(platform::HWND window);
// Tax master report: the tax master files into tax022.out.
std::uint32_t run_tax022(platform::HWND window);
// Audit summary report: the audit lines parm030 selects, with totals and a summary by state,
// into tax030.out.
std::uint32_t run_tax030(platform::HWND window);
// Audit detail query: the audit lines parm032 selects in full, into tax032.out.
std::uint32_t run_tax032(platform::HWND window);
// Jurisdiction code report: taxstapd, taxjurpd and taxjurcd into tax911.out.
std::uint32_t run_tax911(platform::HWND window);
// Reason code report: taxsrcpd into tax931.out.
std::uint32_t run_tax931(platform::HWND window);

}  // namespace qltreprt
