// The Exit command's reminder: after nexus or product code conversion records were changed, and
// unless QLTOUT and TOOLKITOUT are one directory, the user is told to bring the updated files into
// the tax system's QLTOUT directory.
#pragma once

#include <optional>
#include <string>

#include "shell/shell_state.h"

namespace shell {

// The reminder's text for the two directories' settings, or nothing when no reminder is due.
// Failed reads of the two keys are shown (title "Toolkit") and the command goes on.
std::optional<std::string> ExitReminder(ShellState& state);

// Shows the reminder, when one is due, in a box owned by the main window.
void ShowExitReminder(ShellState& state);

}  // namespace shell
