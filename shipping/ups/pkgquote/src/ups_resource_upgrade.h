// Bringing an older PKGQUOTE resource file up to the present layout while it is opened.
#pragma once

#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/resource_loading.h"

namespace ups {

inline constexpr uint16_t kShipperRecordSize = 420;
inline constexpr uint16_t kShipperRecordSize381 = 381;


// The resource loader's callback. Kind 1 (an update is merged in): the shipper table, the
// holidays and the origins stay the user's, so the update may not touch 1000, 2 and -2. Kind 2
// (the file is open): shipper records shorter than 420 bytes are widened and control records
// shorter than 14 bytes grown.
void ups_upgrade_resource(int kind, std::vector<foundation::ResourceIdRange>* ranges, foundation::ResourceAccess* file,
                          foundation::ResourceAccess* update);

// The kind 2 work on an open file; false when a resource could not be stored.
[[nodiscard]] bool ups_widen_shipper_records(foundation::ResourceAccess& resources);
[[nodiscard]] bool ups_grow_control_records(foundation::ResourceAccess& resources);

}  // namespace ups
