// The tax of one line at every level: the computation driver and its gross preparation and level
// taxes for calculation type 'G'.
#pragma once

#include <cstdint>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// Computes the line's taxes, rates, bases and exempt amounts and appends its audit record when
// the audit flag is set and the return code counts as success. For modes '2' and '3' true when
// return_code is 0 afterwards, for other modes true; false when the audit record failed.
bool taxcalc_compute(EngineState& s, Tax010Parm& p, JurisBlock& j, int32_t mode);

// Type 'G': the taxable amount, the certificate exemptions and each level's basis.
void taxcalc_prepare_gross(EngineState& s, Tax010Parm& p);

// Type 'G': each level's tax from its rounded rate and basis (secondary state and district
// excepted).
void taxcalc_level_taxes(EngineState& s, Tax010Parm& p);

}  // namespace taxengine
