// The one engine of the library.
#include "engine_state.h"

namespace zipengine {

Engine& engine() {
  static Engine* the_engine = new Engine();  // lives as long as the library stays mapped
  return *the_engine;
}

}  // namespace zipengine
