/*
 * Builds the window's share of the report commands in one constructor: the junk widget comes first
 * because the job thread is given it together with the window, then the dialogs are installed.
 * ReportCommands takes them all last.
 */
#include "report_form_window_commands.h"

#include "report_dialog_windows.h"
#include "shell/main_window_layout.h"

namespace reports_qt {

ReportFormWindowCommands::ReportFormWindowCommands(shell::ShellState& state, reports::ReportForm& form,
                                                   reports::ReportCardStore& cards, platform::QtWindow& window,
                                                   QWidget* junk_parent)
    : junk(new platform::QtWindow(junk_parent != nullptr ? junk_parent : &window)),
      job_thread(&window, {&window, junk}),
      adapter(form) {
  junk->setObjectName("tbxJunk");
  // The division is whole-number: at 15 twips to the pixel, 855 by 285 becomes 57 by 19.
  junk->setGeometry(120 / shell::kTwipsPerPixel, 4440 / shell::kTwipsPerPixel, 855 / shell::kTwipsPerPixel,
                    285 / shell::kTwipsPerPixel);
  reports::ReportDialogs dialogs;
  InstallReportDialogs(dialogs, &window);
  commands = std::make_unique<reports::ReportCommands>(
      state, form, adapter,
      reports::ReportRunnerServices{jobs, [&cards] { return cards.LastIoError(); }, job_kit::SystemRetryClock(),
                                    job_thread},
      &window, junk, dialogs);
}

}  // namespace reports_qt
