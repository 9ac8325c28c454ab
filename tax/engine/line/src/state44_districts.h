// The local district rates of state 44: the county and city levels rebuilt from the rate parts
// of up to four tax master records (the local and county records of two jurisdictions), admitted
// in a fixed order while their sum stays within the local cap of 0.02.
#pragma once

#include <cstddef>

#include "engine_state.h"
#include "qlttax/parameter_block.h"
#include "taxdata/rate_group.h"

namespace taxengine {

// The four parts of one record's rate: sales, use, district and fourth.
struct RateParts {
  double sales = 0.0;
  double use = 0.0;
  double district = 0.0;
  double fourth = 0.0;
};

// Rewrites the city, county, secondary city and secondary county rates and taxes of a line of
// state 44, and the rule digits of the audit record.
void taxcalc_state44_rules(EngineState& s, Tax010Parm& p);

// The parts of a rate group (rounded to 5 places) by the record's code letter: sales and use as
// they are, less the district part the letter names, and the secondary rate as the fourth part
// for the letters that take it.
void taxcalc_split_by_code(const taxdata::RateGroup& group, RateParts& parts, char code);

// A six-digit district rate string ("010000" is 0.01; blank is 0). Anything else stores the
// message naming the record, sets return_code 8 and gives 0.
double taxcalc_spd_rate(const char (&field)[6], Tax010Parm& p, const char* record_name);

}  // namespace taxengine
