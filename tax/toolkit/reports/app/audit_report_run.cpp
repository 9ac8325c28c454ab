// The transaction audit report without a display: the report form's logic over the real toolkit
// library and QLTREPRT, as a user runs it from the form with the card as it stands: Run twice
// (the card written under tax030.lck, TAX030, the listings tax030.0 and tax030.1 in TOOLKITOUT).
// Boxes go to standard error, each taking its default answer; the runner's last message is
// printed.
//
//   audit_report_run        (WINDIR names the directory of QLTTAX.INI)
#include <cstdio>
#include <string>

#include "masters/job_kit/job_exports.h"
#include "reports/report_commands.h"
#include "shell/shell_state.h"

namespace {

class ConsoleHost : public shell::FormHost {
 public:
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override {}
  void EnableNexusCommand() override {}
  void RequestExit() override {}

 private:
  shell::ShellState state_;
};

// Prints every box and answers it with its default, and keeps the last text.
class ReportConsole : public platform::ConsoleWindow {
 public:
  int message_box(std::string_view text, std::string_view caption, unsigned style) override {
    last_text = std::string(text);
    return ConsoleWindow::message_box(text, caption, style);
  }
  std::string last_text;
};

}  // namespace

int main() {
  ConsoleHost host;
  shell::ShellState& state = host.state();
  state.CurrentScreen = reports::kTransactionAuditReport;
  reports::ToolkitReportCards cards;
  job_kit::BoundJobExports jobs;
  ReportConsole console;
  reports::ReportForm form(host, {cards}, &console);
  form.Load(12000, 9000);
  form.Activate();
  if (form.close_requested()) return 1;
  reports::ReportFormAdapter adapter(form);
  reports::ReportCommands commands(state, form, adapter,
                                   reports::ReportRunnerServices{jobs, [&cards] { return cards.LastIoError(); }},
                                   &console, &console, reports::ReportDialogs{});
  for (int run = 0; run < 2; ++run) {
    const std::string before = form.ReportFileName;
    commands.Click("btnRun");
    if (form.ReportFileName.empty() || form.ReportFileName == before) return 1;
    std::printf("%s\n", console.last_text.c_str());
  }
  return 0;
}
