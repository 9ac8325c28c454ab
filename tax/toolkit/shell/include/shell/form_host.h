// What a form that the main window opened may do to the main window: show its toolbar and picture
// again when the form unloads (and, for the nexus form, open the nexus command again), and end
// the program.
#pragma once

#include "shell/shell_state.h"

namespace shell {

class FormHost {
 public:
  virtual ~FormHost() = default;
  virtual ShellState& state() = 0;
  virtual void ShowMainPictures() = 0;
  virtual void EnableNexusCommand() = 0;
  // Ends the program the way Exit does: each open form is asked to close first.
  virtual void RequestExit() = 0;
};

}  // namespace shell
