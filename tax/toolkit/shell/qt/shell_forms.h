// The shell's own forms in the form table: environment setup, user and password maintenance.
#pragma once

#include "form_table.h"

namespace shell_qt {

void RegisterShellForms(FormTable& forms);

}  // namespace shell_qt
