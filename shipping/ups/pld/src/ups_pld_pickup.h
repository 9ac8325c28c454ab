// Which pickup record a package belongs to, and the numbers a close-out file keeps for them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "foundation/tm/tm_file.h"
#include "ups/data/ups_package_record.h"

namespace ups {

// In the order of the close-out file's field.
enum PickupKind : int { kPickupBasic = 0, kPickupHundredweight = 1, kPickupGroundSaver = 2, kPickupConsigneeBilling = 3 };

// Nothing for an international package of a shipper with waybills.
std::optional<PickupKind> pld_pickup_kind(const UpsPackageRecord& package, bool waybill_shipper);

// The four numbers of the file's pickup field (empty texts when it has none).
std::array<std::string, 4> pld_pickup_numbers(TransactionFile& file);

}  // namespace ups
