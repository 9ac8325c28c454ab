// Start-up repair of the shipper data: old resources removed and every shipper's hundredweight
// table brought in line with the service information.
#pragma once

#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"

namespace ups {

inline constexpr int16_t kOldCommitmentResource = 5;
inline constexpr int16_t kOldCityResource = 6;
inline constexpr size_t kCwtRowSize = 6;  // service id, class, minimum pounds

// True, or false when a resource could not be stored.
[[nodiscard]] bool ups_update_shipper_tables(foundation::ResourceAccess& resources, const foundation::ServiceInfo& services);

}  // namespace ups
