// The product taxability step: a line whose product code has a state product record takes the
// rates, exemptions and level codes the product records give, and leaves the product class
// letter the audit record writes.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// Whether the computation runs the product step for the line (after its level taxes).
bool taxcalc_wants_product_step(const EngineState& s, const Tax010Parm& p);

// Always true; a product that fails the line leaves return code 39 for the dispatcher's judge.
bool taxcalc_product_step(EngineState& s, Tax010Parm& p);

}  // namespace taxengine
