// The user-name and password boxes: up to 8 letters and digits. A validator holds the rule for
// pasted text too; a refused key sounds the beep.
#pragma once

#include <QLineEdit>

namespace shell_qt {

// A box named name; masked boxes show each character as "*".
QLineEdit* MakeNameBox(const char* name, bool masked, QWidget* parent = nullptr);

}  // namespace shell_qt
