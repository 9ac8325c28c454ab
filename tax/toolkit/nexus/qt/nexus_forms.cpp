/*
 * Registers the factory that makes a nexus window for the host it gets.
 */
#include "nexus_forms.h"

#include "nexus_window.h"
#include "shell/main_commands.h"

namespace nexus_qt {

void RegisterNexusForms(shell_qt::FormTable& forms) {
  forms.Register(shell::kNexusForm, [](shell::FormHost& host) { return new NexusWindow(host); });
}

}  // namespace nexus_qt
