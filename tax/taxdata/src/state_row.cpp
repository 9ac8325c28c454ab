// The state row in its 124-byte interface form, and finding a row by its two-letter code.
#include <cstring>

#include "taxdata/state_row.h"

namespace taxdata {

// Flattens a state row into its fixed interface record by copying field after field, leaving the
// zip lists out, and finds a row's number from its two-letter code.
StateRowRecord to_record(const StateRow& row) {
  StateRowRecord r;
  // Zeroed first, so bytes that no assignment below reaches have a fixed value.
  std::memset(&r, 0, sizeof r);
  r.state_number = row.state_number;
  std::memcpy(r.alpha_code, row.alpha_code, sizeof r.alpha_code);
  std::memcpy(r.name, row.name, sizeof r.name);
  r.present = row.present;
  r.sec_county_ok = row.sec_county_ok;
  r.sec_local_ok = row.sec_local_ok;
  r.state_option = row.state_option;
  r.max_rate = row.max_rate;
  r.state_rates_a = row.state_rates_a;
  r.state_rates_b = row.state_rates_b;
  r.ad_code = row.ad_code;
  r.marker = row.marker;
  r.dest_rule = row.dest_rule;
  r.county_rule = row.county_rule;
  r.city_rule = row.city_rule;
  r.secondary_rule = row.secondary_rule;
  r.local_point_rule = row.local_point_rule;
  r.prizp_flag = row.prizp_flag;
  r.per_item = row.per_item;
  r.freight_taxable = row.freight_taxable;
  r.rental_letter = row.rental_letter;
  return r;
}

int state_code_index(const StateTable& states, const char* code) {
  // Starts at 1, so row 0 is not a possible result; the two bytes must match exactly, case
  // included, and the lowest matching row wins.
  for (int n = 1; n < kStateRows; ++n)
    if (std::memcmp(states[n].alpha_code, code, 2) == 0) return n;
  return -1;
}

}  // namespace taxdata
