#include "master_forms.h"

#include "product_master_window.h"
#include "shell/main_commands.h"

namespace masters_qt {

void RegisterMasterForms(shell_qt::FormTable& forms) {
  forms.Register(shell::kProductMasterForm, [](shell::FormHost& host) { return new ProductMasterWindow(host); });
}

}  // namespace masters_qt
