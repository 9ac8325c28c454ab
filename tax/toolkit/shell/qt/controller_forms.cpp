/*
 * Fills the hooks in the shell state so that controllers can open Qt dialogs: each hook wraps the
 * controller it is given in a dialog on the stack and returns once the user has closed it.
 */
#include "controller_forms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "file_utils_dialog.h"
#include "qt_printer.h"
#include "report_dialog.h"

namespace shell_qt {
namespace {

// Centred across the screen at the given share of it; the top edge stays where it was.
void Place(QDialog& dialog, double width_share, double height_share) {
  // On a screen 1280 pixels wide, a share of 0.55 gives a width of 704 and x = 288.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  dialog.resize(static_cast<int>(screen.width() * width_share), static_cast<int>(screen.height() * height_share));
  dialog.move((screen.width() - dialog.width()) / 2, dialog.y());
}

}  // namespace

void InstallControllerForms(shell::ShellState& state) {
  state.ShowFileUtilsForm = [&state](shell::FileUtils& utils) {
    FileUtilsDialog dialog(utils, QApplication::activeWindow());
    // The display flag is read at each opening, not at installation.
    Place(dialog, state.Display1024x768 ? 0.55 : 0.7, state.Display1024x768 ? 0.65 : 0.83);
    dialog.exec();
  };
  state.ShowReportsForm = [&state](shell::ReportRunner& runner) {
    ReportDialog dialog(runner, QApplication::activeWindow());
    Place(dialog, state.Display1024x768 ? 0.5 : 0.6, state.Display1024x768 ? 0.45 : 0.55);
    dialog.exec();
  };
  // Static, so the pointer kept in state outlives this call.
  static QtListingPrinter default_printer;
  state.DefaultPrinter = &default_printer;
}

}  // namespace shell_qt
