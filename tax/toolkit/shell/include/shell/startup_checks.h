// The checks the main window's load runs before anything else: the display, the nine directory
// keys of QLTTAX.INI and QLTZIP.INI, and the password file. One start reports one problem.
#pragma once

#include <cstdint>
#include <string>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

struct ScreenSize {
  int width = 0;  // pixels
  int height = 0;
};

// Which of the Environment and Security commands a failed check leaves open.
enum class OpenCommands {
  unchanged,         // as designed
  environment_only,  // settings to correct: Environment enabled, Security disabled
  security_only,     // no password file yet: Security enabled, Environment disabled
};

struct StartupOutcome {
  Status LoadStatus = kSuccess;
  bool UnloadAfterMessage = false;  // the display was refused: close after the message
  OpenCommands commands = OpenCommands::unchanged;
};

// The smallest display the windows fit on.
inline constexpr ScreenSize kSmallestScreen{800, 600};

// Runs the checks in order and leaves the message of the first failure in ErrorMessage. A null
// screen skips the display check (no display to measure).
StartupOutcome RunStartupChecks(ShellState& state, const ScreenSize* screen);

// Form bounds in twips, the work area in pixels: the work-area sizing of a form.
struct FormBounds {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
struct WorkArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
// Grows the form to at least the work area and puts its corner at (0, 0).
FormBounds GetWorkArea(FormBounds form, const WorkArea& area, double twips_per_pixel_x, double twips_per_pixel_y);

}  // namespace shell
