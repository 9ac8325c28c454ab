// The package list of a DHL day's file (package_list.h): what the DHL manifest and the
// transmission read shipment by shipment.
#pragma once

#include <cstdint>

struct TransactionFile;

namespace foundation {

// Writes the list of every package of the open file into the file name and sorts it. 0; 45 when
// it cannot be created, 50 on a write failure, 180 "Nothing to print" when the file has no
// package, or the status of a failed read. Only on 0 does the list stay.
[[nodiscard]] int16_t ship_write_package_list(TransactionFile& file, const char* name);

}  // namespace foundation
