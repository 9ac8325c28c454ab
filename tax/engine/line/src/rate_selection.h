// Rates by level and date: each level's rate from a caller override or from its tax master
// record (the state row for the state level), picked by the invoice date between the current and
// previous rate group and by the level's tax type letter. Option codes of the masters can stop a
// level with a level code instead of a rate.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"
#include "taxdata/rate_group.h"

namespace taxengine {

// Rate levels of the group lookup.
enum class RateLevel { federal = 0, state = 1, county = 2, sec_county = 3, city = 4, sec_city = 5 };

// Fills level_rate and, where a rule stops a level, level_code for every level of the line.
// A military address instead exempts the line ("BM", return code 19) and takes no rates.
void taxcalc_select_rates(EngineState& s, Tax010Parm& p);

// The override of one level: amount first (rate amount / basis, code 31), else percentage (rate
// percentage, code 30). True when one applied; it also sets the rate-override flag.
bool taxcalc_override_rate(CalcWork& w, double amount, float percent, double basis, int32_t& code, float& rate);

// The rate of a level from its current and previous group by the invoice date and letter; an
// invoice date before the previous group's date takes the current group with code 45.
void taxcalc_rate_by_date(const EngineState& s, const Tax010Parm& p, RateLevel level, const taxdata::RateGroup& current,
                          const taxdata::RateGroup& previous, char letter, int32_t& code, float& rate);

// Whether a secondary level may take a rate: by the state's secondary flag, the level's letter,
// the taxing state, the A county record's code letter and the state's rental flag.
bool taxcalc_secondary_allowed(char state_flag, char letter, int state_number, char county_letter, bool rental);

}  // namespace taxengine
