// The one engine state of the process.
#include "engine_state.h"

namespace taxengine {

EngineState& engine() {
  static EngineState state;
  return state;
}

}  // namespace taxengine
