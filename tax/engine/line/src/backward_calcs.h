// The calculation types that work back from amounts the caller knows: 'T' from the line's total
// tax, 'E' from each level's tax given as its override amount.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// Type 'T': the gross amount from the combined rate, the tax split over the levels and the cents
// left by rounding put to the state. Return code 14 when the combined rate is not above 0.
void taxcalc_from_tax_amount(EngineState& s, Tax010Parm& p);

// Type 'E': each level's tax is its override amount; the exempt and basis amounts follow from the
// level's rate (code 72), or the level is reported without a usable rate (code 73).
void taxcalc_from_overrides(Tax010Parm& p);

}  // namespace taxengine
