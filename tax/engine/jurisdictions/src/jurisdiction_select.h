// Jurisdiction determination: after the points are checked and their tax master records located,
// which point supplies the local jurisdiction (A), whether and from where a secondary
// jurisdiction (B) applies, and the type letter of every level, by the ship-to state's five
// rules. The result goes into the jurisdiction block and the parameter block.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// The working flags of a line, as the destination rules see them.
struct SameFlags {
  bool state;
  bool county;
  bool city;
};

// Blank delivery code becomes 'D', which sets all three flags; otherwise they compare the
// ship-from and ship-to points (same city only when the county codes differ).
SameFlags taxjur_same_flags(const EngineState& s, JurisBlock& j);

// On entry A refers to the ship-from records and B to the ship-to records. False with return
// code 3 when the taxing state is not known. The caller's ship-to address is the same on return
// as on entry, whatever the rules did with it meanwhile.
[[nodiscard]] bool taxjur_select(EngineState& s, Tax010Parm& p, JurisBlock& j);

}  // namespace taxengine
