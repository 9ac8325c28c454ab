// An address of a company profile: ship-from, point of order origin, point of order acceptance.
#pragma once

namespace taxdata {

struct AddressGroup {
  char state[2];             // two-digit state number
  char zip_code[5];
  char geo_code[2];
  char city[26];
  char county_code[3];
  char county_name[26];
};
static_assert(sizeof(AddressGroup) == 64);

}  // namespace taxdata
