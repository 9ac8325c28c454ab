/*
 * Holds the state in a function-local static, so it is built on the first call and shared by each
 * later one.
 */
#include "process_state.h"

namespace recfile {

ProcessState& process_state() {
  static ProcessState state;
  return state;
}

}  // namespace recfile
