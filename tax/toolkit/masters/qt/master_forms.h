// The master file job forms in the main window's form table: "frmProductMaster", "frmTaxMaster"
// and "frmPostiva".
#pragma once

#include "form_table.h"

namespace masters_qt {

void RegisterMasterForms(shell_qt::FormTable& forms);

}  // namespace masters_qt
