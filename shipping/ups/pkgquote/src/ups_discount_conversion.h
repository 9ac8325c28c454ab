// The conversion of a shipper's old discount rows into a discount chart source, "DISC%d.DAT" in
// the import directory, which LOAD RATE then compiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_table.h"

namespace ups {

inline constexpr size_t kOldDiscountRowSize = 73;

// 1, or 0 with the message when a shipper's file exists already or cannot be made. Each converted
// shipper's old discount id is cleared and the table saved.
[[nodiscard]] int ups_convert_old_discounts(foundation::ResourceAccess& resources, foundation::ShipperTable& shippers,
                              const foundation::ServiceInfo& services, const std::string& directory,
                              std::string* message);

}  // namespace ups
