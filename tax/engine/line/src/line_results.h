// The tail of a line's computation: the levels' final taxes, bases, exempt amounts and codes.
#pragma once

#include <cstdint>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// State 52's city level moved to the county level, the not-taxed levels and overrides, the
// caller's item count put back, rounding, the result bases and exempt amounts, and the level
// codes of certificates and of the federal and district levels.
void finish_levels(EngineState& s, Tax010Parm& p, int32_t saved_items);

}  // namespace taxengine
