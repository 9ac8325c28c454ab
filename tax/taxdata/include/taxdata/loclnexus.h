// Local nexus record, file "nplocnex": one per locality of a locally administered state.
#pragma once

namespace taxdata {

struct loclnexus {
  char company_id[20];
  char state[2];
  char level;                // '2' county, '3' city
  char name[26];
  char business_location[13];
};
static_assert(sizeof(loclnexus) == 62);

}  // namespace taxdata
