// The verdict on a request's return code, which the computation and the dispatcher both give.
#pragma once

#include <cstdint>

#include "engine_state.h"

namespace taxengine {

// Whether a return code counts as success; code 1 only in a state with the taxprizp flag.
[[nodiscard]] bool judge(const EngineState& s, int32_t return_code);

}  // namespace taxengine
