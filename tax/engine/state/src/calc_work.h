// The working amounts and flags of one line's computation, and the federal rate record.
//
// They live in the engine state, are set up anew for every line and are read and changed by the
// computation's stages (rates, level taxes, state rules, the backward calculations, the audit
// record). Per-level arrays are indexed with level_index().
#pragma once

#include "levels.h"
#include "taxdata/rate_group.h"

namespace taxengine {

// An option character and the current and previous rate groups; passed zero-filled.
struct FederalRates {
  char option;
  char gap[3];
  taxdata::RateGroup current;
  taxdata::RateGroup previous;
};
static_assert(sizeof(FederalRates) == 44);

// Four digits of the local district rule and whether the rule set them.
struct RuleDigits {
  char digits[4] = {'0', '0', '0', '0'};
  bool set = false;
};

struct CalcWork {
  double taxable = 0.0;  // per unit when the state taxes per item
  double basis[8] = {};
  double exempt_unit[8] = {};
  double items = 0.0;
  // The state, county and city exemption certificates are given.
  bool cert_state = false;
  bool cert_county = false;
  bool cert_city = false;
  bool override_flag[8] = {};  // the level's override amount or percentage is above 0
  bool fixed_flag[8] = {};     // override, not taxed, or nothing taxed
  bool zero_tax[8] = {};       // the level ended with no tax before rounding
  bool rate_override = false;  // an override gave a rate: no state rules
  bool all_exempt = false;
  char product_class = ' ';    // left by the product taxability step
  RuleDigits rule_digits;

  double& basis_of(Level l) { return basis[level_index(l)]; }
  double& exempt_unit_of(Level l) { return exempt_unit[level_index(l)]; }
};

}  // namespace taxengine
