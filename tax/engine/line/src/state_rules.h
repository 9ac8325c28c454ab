// The rules a few states lay on their county and city taxes, and the state's maximum combined
// rate. Each rule is keyed by the taxing state and by code letters of the jurisdiction A and B
// county and local records.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// The taxing state's rule, then the maximum combined rate; nothing when an override gave a rate.
void taxcalc_state_rules(EngineState& s, Tax010Parm& p);

// When the line's rates add up to more than the state's maximum, the county rate is cut to what
// is left (0 when nothing is) and the county tax follows it (type 'G', code 40).
void taxcalc_max_combined_rate(EngineState& s, Tax010Parm& p);

}  // namespace taxengine
