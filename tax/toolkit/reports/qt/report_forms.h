// The forms of reports and product code conversion in the main window's form table.
#pragma once

#include "form_table.h"

namespace reports_qt {

void RegisterReportForms(shell_qt::FormTable& forms);

}  // namespace reports_qt
