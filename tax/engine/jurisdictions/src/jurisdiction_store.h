// The chosen jurisdiction into the parameter block, where the computation reads it: the local
// and secondary addresses, the county names, the ship-from state and the level letters and
// not-taxed flags.
#pragma once

#include "jurisdiction_context.h"

namespace taxengine {

void taxjur_store(JurisContext& c);

}  // namespace taxengine
