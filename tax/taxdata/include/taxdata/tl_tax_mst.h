// Local tax master record, file "taxlopf" (QLTOUT). Keys: 0 state, zip, geo; 1 state, city name,
// zip, geo; 2 state, county code, zip, geo.
#pragma once

#include <cstring>

#include "taxdata/rate_group.h"

namespace taxdata {

struct TLTaxMst {
  char state_code[2];
  char zip_code[5];
  char geo_code[2];
  char city_name[26];
  char county_code[3];
  char duplicate_city;      // 1 when the city name occurs more than once
  char gap;
  RateGroup current;
  RateGroup previous;
  char local_indicator;     // county-applies flag
  char first_zip_ext[4];
  char last_zip_ext[4];
  char local_option;        // administration code
  char tax_code[10];
  char exception_code;      // the local code letter
  char spd_date[8];         // extensions A to C: special purpose district, as in TCTaxMst
  char spd_rate_before[6];
  char spd_rate_from[6];
  char extension_d;
  char extension_e[8];
  char extension_f;
  char blanks[70];
  char gap_end[3];
};
static_assert(sizeof(TLTaxMst) == 204);

// A record with geo code "00" and "999999" at the start of the city name only holds a place in the
// file; reads skip it.
inline bool is_placeholder(const TLTaxMst& r) {
  return std::memcmp(r.geo_code, "00", 2) == 0 && std::memcmp(r.city_name, "999999", 6) == 0;
}

}  // namespace taxdata
