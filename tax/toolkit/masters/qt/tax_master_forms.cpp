/*
 * Registers a factory under shell::kTaxMasterForm that makes a new TaxMasterWindow for the given
 * host.
 */
#include "tax_master_forms.h"

#include "shell/main_commands.h"
#include "tax_master_window.h"

namespace masters_qt {

void RegisterTaxMasterForm(shell_qt::FormTable& forms) {
  forms.Register(shell::kTaxMasterForm, [](shell::FormHost& host) { return new TaxMasterWindow(host); });
}

}  // namespace masters_qt
