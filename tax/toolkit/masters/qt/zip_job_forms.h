// The zip job window in the main window's form table, under "frmPostiva".
#pragma once

#include "form_table.h"

namespace masters_qt {

void RegisterZipJobForms(shell_qt::FormTable& forms);

}  // namespace masters_qt
