// The controllers' forms for the program: the update-file utilities and the report runner as
// modal dialogs over the active window, and listings printed on the default printer.
#pragma once

#include "shell/shell_state.h"

namespace shell_qt {

void InstallControllerForms(shell::ShellState& state);

}  // namespace shell_qt
