// The ship-to state's local point rule: which point supplies the local jurisdiction, where the
// secondary jurisdiction comes from, and the letters some rules set on the way.
#pragma once

#include <cstdint>

#include "jurisdiction_context.h"

namespace taxengine {

// Rules 1 to 40; rule 5 and any other value choose nothing.
void taxjur_local_point_rule(JurisContext& c, int32_t rule);

}  // namespace taxengine
