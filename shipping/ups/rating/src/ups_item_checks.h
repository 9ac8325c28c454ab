// The checks of an ITEM between reading its tokens and numbering it, in their order.
#pragma once

#include <cstdint>

#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_item.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/data/ups_package_record.h"

namespace ups {

struct ItemCheck {
  const UpsItemEnvironment& environment;
  TransactionItem& item;       // the package's tree (its child items are read from it)
  UpsPackageRecord& package;   // the record, changed by the checks (flags, zone, commitment, ...)
  bool manifest;
  foundation::UpsShipperRecord shipper{};  // filled by the checks
};

// 0, or the status of the first check that fails.
[[nodiscard]] int16_t check_item(ItemCheck& check);

}  // namespace ups
