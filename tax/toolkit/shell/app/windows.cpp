/*
 * Fills the form table, builds the main window from it over the shared shell state, then hands
 * that window to the splash and runs the event loop.
 */
#include "windows.h"

#include <QApplication>
#include <cstdlib>

#include "controller_forms.h"
#include "main_window.h"
#include "master_forms.h"
#include "nexus_forms.h"
#include "report_forms.h"
#include "shell/shell_state.h"
#include "shell_forms.h"
#include "splash_window.h"

namespace toolkit_app {

int SplashMilliseconds() {
  const char* value = std::getenv("TOOLKIT_SPLASH_MS");
  if (!value || !*value) return shell_qt::kSplashMilliseconds;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  // Trailing characters, as in "500ms", give the default; so does a number too big for long, which
  // strtol clamps to a limit outside this range.
  if (*end != '\0' || ms < 0 || ms > 60000) return shell_qt::kSplashMilliseconds;
  return static_cast<int>(ms);
}

int RunWindows(int argc, char** argv) {
  // Declared first so that it exists before any widget and is destroyed after main_window.
  QApplication application(argc, argv);
  shell_qt::FormTable forms;
  shell_qt::RegisterShellForms(forms);
  nexus_qt::RegisterNexusForms(forms);
  masters_qt::RegisterMasterForms(forms);
  reports_qt::RegisterReportForms(forms);
  shell_qt::InstallControllerForms(shell::SharedState());
  shell_qt::MainWindow main_window(shell::SharedState(), forms);
  // The main window loads, hidden, before the splash shows.
  main_window.Load();
  auto* splash = new shell_qt::SplashWindow(main_window, SplashMilliseconds());
  splash->show();
  return application.exec();
}

}  // namespace toolkit_app
