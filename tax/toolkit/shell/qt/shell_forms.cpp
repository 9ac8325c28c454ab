#include "shell_forms.h"

#include "password_window.h"
#include "setup_window.h"
#include "shell/main_commands.h"

namespace shell_qt {

void RegisterShellForms(FormTable& forms) {
  forms.Register(shell::kPasswordForm, [](shell::FormHost& host) { return new PasswordWindow(host); });
  forms.Register(shell::kSetupForm, [](shell::FormHost& host) { return new SetupWindow(host); });
}

}  // namespace shell_qt
