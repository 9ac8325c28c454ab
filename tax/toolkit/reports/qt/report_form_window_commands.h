// What the report form's window adds for the form's commands: the tbxJunk box the code report
// jobs paint into (855 by 285 twips, its lines clipped to it), the jobs of QLTREPRT bound by name
// and the worker they run on, and the commands with the two dialogs shown modally over the window.
#pragma once

#include <memory>

#include "masters/job_kit/job_exports.h"
#include "platform/qt_window.h"
#include "reports/report_commands.h"
#include "reports/report_form_cards.h"
#include "worker_job_thread.h"

namespace reports_qt {

struct ReportFormWindowCommands {
  // junk_parent: the frame tbxJunk sits in.
  ReportFormWindowCommands(shell::ShellState& state, reports::ReportForm& form, reports::ReportCardStore& cards,
                           platform::QtWindow& window, QWidget* junk_parent);

  platform::QtWindow* junk;  // owned by its parent widget
  job_kit::BoundJobExports jobs;
  shell_qt::WorkerJobThread job_thread;
  reports::ReportFormAdapter adapter;
  std::unique_ptr<reports::ReportCommands> commands;
};

}  // namespace reports_qt
