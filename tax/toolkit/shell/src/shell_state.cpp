#include "shell/shell_state.h"

namespace shell {

ShellState& SharedState() {
  static ShellState state;
  return state;
}

}  // namespace shell
