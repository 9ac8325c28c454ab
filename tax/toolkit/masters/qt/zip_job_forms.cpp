/*
 * Registers a factory under shell::kPostivaForm that makes a new ZipJobWindow for the given host.
 */
#include "zip_job_forms.h"

#include "shell/main_commands.h"
#include "zip_job_window.h"

namespace masters_qt {

void RegisterZipJobForms(shell_qt::FormTable& forms) {
  forms.Register(shell::kPostivaForm, [](shell::FormHost& host) { return new ZipJobWindow(host); });
}

}  // namespace masters_qt
