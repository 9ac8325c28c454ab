// What the resource loader asks of EXPQUOTE: before an update bundle is merged (kind 1) and once
// the file is open (kind 2).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/tables/resource_loading.h"

namespace dhl {

void dhl_upgrade_resource(int kind, std::vector<foundation::ResourceIdRange>* ranges,
                          foundation::ResourceAccess* file, foundation::ResourceAccess* update);

// The ids of a charge table's entries (each 103 + 2n bytes, n at 101, ended by id 0).
std::vector<int16_t> dhl_charge_ids(std::span<const uint8_t> table);
// The shipper's table with every master entry it lacks appended, the end mark kept; the ids
// added in *added.
std::vector<uint8_t> dhl_add_missing_charges(std::span<const uint8_t> own, std::span<const uint8_t> master,
                                             std::vector<int16_t>* added);

}  // namespace dhl
