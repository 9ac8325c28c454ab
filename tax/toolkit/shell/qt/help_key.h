// F1 on a form's window: the form's help topic opened (shell::ShowHelpTopic). The key reaches the
// window from whichever of its controls has the focus, unless that control takes F1 itself.
#pragma once

#include <QWidget>

#include <functional>

#include "shell/shell_state.h"

namespace shell_qt {

// topic: the form's help topic as it is when the key comes; live: false while the form takes no
// input (a job running), when the key does nothing.
void InstallHelpKey(QWidget* window, shell::ShellState& state, std::function<int()> topic,
                    std::function<bool()> live = [] { return true; });

}  // namespace shell_qt
