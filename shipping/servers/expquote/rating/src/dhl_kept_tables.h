// What a thread decoded from the server's resource file for rating, kept while the file's
// revision stays the same: the standard rate tables, the shippers' charge tables and the rates
// shippers loaded of their own.
//
// Every change made through the file's access object gives it a new revision (the loads of
// custom rates, the changes of charges, the airbill numbers handed out), so a thread that finds
// another revision drops all it kept and reads again. The revision is taken before the resources
// are read: a change made meanwhile leaves what was read under the older revision, which the next
// call drops. Each thread keeps its own, so readers share nothing. An access that tracks no
// revision is read every time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "expquote/rating/dhl_custom_rates.h"
#include "expquote/rating/dhl_rates.h"
#include "foundation/tables/resource_access.h"

namespace dhl {

// The standard tables; a table that is absent or does not read stays empty.
std::shared_ptr<const StandardRates> dhl_kept_standard_rates(foundation::ResourceAccess& resources);
// The bytes of a resource (a charge table); empty when it is absent.
std::shared_ptr<const std::vector<uint8_t>> dhl_kept_bytes(foundation::ResourceAccess& resources, int16_t id);
// The rates loaded behind a custom-rates header; null when none are loaded.
std::shared_ptr<const CustomRates> dhl_kept_custom_rates(foundation::ResourceAccess& resources, int16_t header_id);

}  // namespace dhl
