// The hazardous-materials item of a UPS package, as both hazardous-materials papers read it.
#pragma once

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "ups/data/ups_package_items.h"

namespace pkgperil {

// The package's first item of kind 1, its texts ended within their fields (an item stored
// shorter reads as zeros past its end); false when the package has none.
bool read_hazardous_item(const TransactionFile& file, TransactionItem& package, ups::UpsHazardousItem* item);

}  // namespace pkgperil
