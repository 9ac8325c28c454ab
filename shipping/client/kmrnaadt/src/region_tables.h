// The US states with their ZIP code prefixes and the Canadian provinces with the first letters
// of their postal codes, and lookups over both.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kmrnaadt {

// 28 bytes; a state with several prefix ranges has several rows.
struct UsStateRow {
  char name[21];
  char abbreviation[3];
  uint16_t first_prefix;  // three-digit ZIP code prefixes
  uint16_t last_prefix;
};
static_assert(sizeof(UsStateRow) == 28);

// 30 bytes.
struct ProvinceRow {
  char name[21];
  char abbreviation[3];
  char letters[6];  // first letters of its postal codes
};
static_assert(sizeof(ProvinceRow) == 30);

std::span<const UsStateRow> us_states();
std::span<const ProvinceRow> provinces();

// The abbreviation of a state or province named by its abbreviation or its name (compared
// without regard to case, blanks around ignored) in the list of the country (the US table for
// the ZIP code countries, the provinces for Canada); null when the country has no list or the
// text is not in it.
const char* region_abbreviation(int16_t country_id, std::string_view text);
// Whether the country keeps its states in one of the lists.
bool country_has_regions(int16_t country_id);
// Whether a postal code already in its normal form fits the state or province (by ZIP code
// prefix or first letter). True for countries without a list.
bool postal_fits_region(int16_t country_id, std::string_view abbreviation, std::string_view postal);
// The state or province that the normal-form postal code belongs to; null when none does.
const char* region_of_postal(int16_t country_id, std::string_view postal);

}  // namespace kmrnaadt
