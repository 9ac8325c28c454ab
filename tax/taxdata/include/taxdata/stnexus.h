// State nexus record, file "npstnex": one per company, state and business location.
#pragma once

namespace taxdata {

struct stnexus {
  char company_id[20];
  char state[2];             // two-digit state number
  char business_location[13];
  char nexus_type[2];        // "00" no nexus; "04" and "05" states with local nexus records
};
static_assert(sizeof(stnexus) == 37);

}  // namespace taxdata
