// The process's format table, shared by linking, printing and the listings.
#pragma once

#include <vector>

#include "foundation/tables/fmt_host.h"

namespace foundation {

// Always ends with an entry of document number 0.
std::vector<FormatEntry>& fmt_entries();

}  // namespace foundation
