// The master file job forms in the main window's form table.
#pragma once

#include "form_table.h"

namespace masters_qt {

void RegisterTaxMasterForm(shell_qt::FormTable& forms);

}  // namespace masters_qt
