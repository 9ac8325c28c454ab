// Mode '1', the jurisdiction of a line, and the stages that mode '3' shares with it: the points
// missing from the request filled from the merchant's profile, and the points checked and their
// tax master records located.
#pragma once

#include <cstdint>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// After validation and the merchant stage.
[[nodiscard]] uint8_t jurisdiction_request(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j);

// A missing ship-from, origin or acceptance point comes from the merchant's profile (code 86 and
// nothing filled without a company id, 83 when the merchant has no profile). The nexus files
// are opened for it when they are closed and stay open until the engine's last close. False,
// with the jurisdiction error record written, when the files cannot be opened (91) or read (82).
[[nodiscard]] bool taxjur_fill_missing_points(EngineState& s, Tax010Parm& p, JurisBlock& j, char mode);

// Clears the jurisdiction result, checks the four points and locates their tax master records;
// false with the jurisdiction error record written when one of them fails.
[[nodiscard]] bool taxjur_prepare_points(EngineState& s, Tax010Parm& p, JurisBlock& j, char mode);

}  // namespace taxengine
