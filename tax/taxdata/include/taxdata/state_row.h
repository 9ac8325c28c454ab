// The engine's per-state parameters: one StateRow per state number, filled from the sequential
// files of QLTIN and from the state tax master record.
//
// StateRow is the row as this program keeps it; StateRowRecord is the 124-byte row as it crosses
// the library's interface (the original 32-bit layout, its two chain pointers written as zero).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "taxdata/rate_group.h"

namespace taxdata {

// State numbers run from 1 to 99; row 0 exists but belongs to no state.
inline constexpr int kStateRows = 100;

struct ZipRange {
  char from[5];
  char to[5];
};

struct ZipCode {
  char zip[5];
};

struct StateRow {
  std::uint32_t state_number = 0;
  char alpha_code[2] = {};
  char name[26] = {};
  std::uint8_t present = 0;
  // From the state tax master record at the engine's open.
  float max_rate = 0;
  char state_option = 0;
  RateGroup state_rates_a = {};
  RateGroup state_rates_b = {};
  char sec_county_ok = 0;
  char sec_local_ok = 0;
  char ad_code = 0;
  char marker = 0;
  // From taxjurpd.
  std::int32_t dest_rule = 0;
  std::int32_t county_rule = 0;
  std::int32_t city_rule = 0;
  std::int32_t secondary_rule = 0;
  std::int32_t local_point_rule = 0;
  std::uint8_t prizp_flag = 0;       // taxprizp
  std::uint8_t per_item = 0;         // taxbyitm
  std::uint8_t freight_taxable = 0;  // taxfrtpd
  char rental_letter = 0;            // taxrntpd
  std::vector<ZipRange> zip_ranges;       // taxvalzp, in file order
  std::vector<ZipCode> zip_exceptions;    // taxexczp, in file order
};

using StateTable = std::array<StateRow, kStateRows>;

struct StateRowRecord {
  std::uint32_t state_number;
  char alpha_code[2];
  char name[26];
  std::uint8_t present;
  char sec_county_ok;
  char sec_local_ok;
  char state_option;
  float max_rate;
  RateGroup state_rates_a;
  RateGroup state_rates_b;
  char ad_code;
  char marker;
  char spare_tax_master[6];
  std::int32_t dest_rule;
  std::int32_t county_rule;
  std::int32_t city_rule;
  std::int32_t secondary_rule;
  std::int32_t local_point_rule;
  std::uint8_t prizp_flag;
  std::uint8_t per_item;
  std::uint8_t freight_taxable;
  char rental_letter;
  std::uint32_t zip_ranges;          // pointer slots of the original: always 0
  std::uint32_t zip_exceptions;
  char spare[4];
};
static_assert(sizeof(StateRowRecord) == 124);

StateRowRecord to_record(const StateRow& row);

// The row (1 to 99) whose two-letter code equals the two characters at code, or -1.
int state_code_index(const StateTable& states, const char* code);

// Customer-type row (taxcuspd): the two state digits and the state's six characters.
struct CustomerTypeRow {
  char state[2];
  char types[6];
  char spare[10];
};
static_assert(sizeof(CustomerTypeRow) == 18);

using CustomerTypeTable = std::array<CustomerTypeRow, kStateRows>;

}  // namespace taxdata
