/*
 * Ties two form names to factories, so the form table can build either window on the host it is
 * given.
 */
#include "report_forms.h"

#include "prod_code_conv_window.h"
#include "report_form_window.h"
#include "shell/main_commands.h"

namespace reports_qt {

void RegisterReportForms(shell_qt::FormTable& forms) {
  forms.Register(shell::kProdCodeConvForm, [](shell::FormHost& host) { return new ProdCodeConvWindow(host); });
  forms.Register(shell::kReportsForm, [](shell::FormHost& host) { return new ReportFormWindow(host); });
}

}  // namespace reports_qt
