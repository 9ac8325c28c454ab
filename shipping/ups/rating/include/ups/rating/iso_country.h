// The ISO 3166 codes of the countries of the name and address table, which labels and package
// files print: 262 rows of 10 bytes {16-bit country id, alpha-3 code, numeric code}, in the
// table's order, ended by id 0. Several ids share a code.
#pragma once

#include <cstdint>

namespace ups {

#pragma pack(push, 1)
struct IsoCountryRow {
  int16_t country_id;
  char alpha3[4];
  char numeric[4];
};
#pragma pack(pop)
static_assert(sizeof(IsoCountryRow) == 10);

inline constexpr int kIsoCountryRows = 262;

// The first row of the country id; null when it has none (labels then print "000").
const IsoCountryRow* ups_country_iso(int16_t country_id);

// All rows and the closing row of id 0.
const IsoCountryRow* ups_country_iso_table();

}  // namespace ups
