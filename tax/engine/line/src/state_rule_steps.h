// The steps the state rules share: tiered and whole-amount rates, the 2500 cap, and the code
// letters of the jurisdiction records.
#pragma once

#include "engine_state.h"
#include "levels.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

inline constexpr int32_t kCappedCode = 40;
inline constexpr int32_t kPerItemCode = 41;

// The first T of the basis at r1, the rest at r2 (code 40); a zero r2 also caps the basis at T.
// Nothing when the basis is not above T.
bool taxcalc_tier(EngineState& s, Tax010Parm& p, Level l, double threshold, double r1, double r2);

// The whole basis at r1 up to T, at r2 (code 40) above it; true when above.
bool taxcalc_step_rate(EngineState& s, Tax010Parm& p, Level l, double threshold, double r1, double r2);

// Tax on the first 2500 of the basis only.
inline bool cap_at_2500(EngineState& s, Tax010Parm& p, Level l) {
  return taxcalc_tier(s, p, l, 2500.0, level_rate(p, l), 0.0);
}

// The code letter of the A county record (byte 83) and of the A local record (byte 100).
char a_county_letter(const EngineState& s);
char a_local_letter(const EngineState& s);

void state2_rules(EngineState& s, Tax010Parm& p);
void state3_rules(EngineState& s, Tax010Parm& p);
void state4_rules(EngineState& s, Tax010Parm& p);

}  // namespace taxengine
