// The shell's own forms in the form table: user and password maintenance.
#pragma once

#include "form_table.h"

namespace shell_qt {

void RegisterShellForms(FormTable& forms);

}  // namespace shell_qt
