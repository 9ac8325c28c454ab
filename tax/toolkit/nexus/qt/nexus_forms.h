// The nexus form in the main window's form table, under "frmNexusMain".
#pragma once

#include "form_table.h"

namespace nexus_qt {

void RegisterNexusForms(shell_qt::FormTable& forms);

}  // namespace nexus_qt
