// The request kinds of the dispatcher, each in its own unit.
#pragma once

#include <cstdint>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

[[nodiscard]] uint8_t open_request(EngineState& s, Tax010Parm& p);
[[nodiscard]] uint8_t close_request(EngineState& s, Tax010Parm& p, char mode);
// Mode '2', after validation and the merchant stage.
[[nodiscard]] uint8_t tax_request(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j);
// Mode '3': the jurisdiction of the line's points, then its tax.
[[nodiscard]] uint8_t both_request(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j);

// The audit file name a merchant's requests go to when nothing else names one.
inline constexpr char kDefaultAuditName[] = "taxaudit";

}  // namespace taxengine
