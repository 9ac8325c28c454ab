// Deleting a company's records in a scope: every company record (' ', 'A'), those of the business
// location ('B') or those of the state ('S'), letters in either case.
//
// Each scan positions on the first record of the scope along the key of the scope and deletes
// while the records match, so it does not depend on where the files stood. Failures are left in
// the nexus side's last I/O error record; a scope not listed is "Invalid data".
#pragma once

#include <cstdint>

#include "taxdata/merchant_profile.h"

namespace adminlib {

struct ScopeCounts {
  std::int32_t profiles = 0;
  std::int32_t state_nexus = 0;
  std::int32_t local_nexus = 0;
};

// The state and local nexus records of the company (company id, state and business location of
// the profile record) in the scope.
bool nio_delete_nexus(const taxdata::merchant_profile& record, char scope, ScopeCounts& counts);

// nio_delete_nexus, then the company's profile records in the scope.
bool nio_delete_all(const taxdata::merchant_profile& record, char scope, ScopeCounts& counts);

}  // namespace adminlib
