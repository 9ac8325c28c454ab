// County tax master record, file "taxcnpf" (QLTOUT).
#pragma once

#include "taxdata/rate_group.h"

namespace taxdata {

struct TCTaxMst {
  char state_code[2];       // key 0 is state and county code
  char county_code[3];
  char county_name[26];
  char gap;
  RateGroup current;
  RateGroup previous;
  char county_option;       // administration code
  char tax_code[10];        // six characters, then four blanks; carried into the audit record
  char exception_code;      // the county code letter
  char spd_date[8];         // extension A: special purpose district date YYYYMMDD
  char spd_rate_before[6];  // extension B: rate times 1,000,000 before that date
  char spd_rate_from[6];    // extension C: rate times 1,000,000 from that date
  char extension_d;
  char extension_e[8];
  char extension_f;
  char blanks[70];
};
static_assert(sizeof(TCTaxMst) == 184);

}  // namespace taxdata
