// The one entry behind every engine export: open and close requests by the function code in
// zip_code, otherwise a calculation request in mode '1' jurisdiction, '2' tax or '3' both.
#pragma once

#include <cstdint>

#include "engine_state.h"
#include "judge.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// 1 success, 0 failure with the detail in return_code. A blank mode is rewritten as '2'.
[[nodiscard]] uint8_t tax010_dispatch(Tax010Parm& p, int32_t& mode, JurisBlock& j);

}  // namespace taxengine
