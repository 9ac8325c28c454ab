// The one engine of the library.
#include "engine_state.h"

namespace zipengine {

Engine& engine() {
  static Engine the_engine;  // built without allocating, so that any export may reach it first
  return the_engine;
}

}  // namespace zipengine
