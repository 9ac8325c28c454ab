/*
 * Ties three form name constants to factories; each call of a factory makes a fresh window over
 * the host it is passed and returns it as a raw pointer.
 */
#include "master_forms.h"

#include "product_master_window.h"
#include "shell/main_commands.h"
#include "tax_master_window.h"
#include "zip_job_window.h"

namespace masters_qt {

void RegisterMasterForms(shell_qt::FormTable& forms) {
  forms.Register(shell::kProductMasterForm, [](shell::FormHost& host) { return new ProductMasterWindow(host); });
  forms.Register(shell::kTaxMasterForm, [](shell::FormHost& host) { return new TaxMasterWindow(host); });
  forms.Register(shell::kPostivaForm, [](shell::FormHost& host) { return new ZipJobWindow(host); });
}

}  // namespace masters_qt
