// The tax master file report without a display: the tax master form's logic in its report
// mode over the real toolkit library and QLTREPRT, as a user would run it from the form
// with the card as it stands. Boxes and progress lines go to standard error, each box taking its
// default answer; the report's closing message is printed.
//
//   tax_master_report     (WINDIR names the directory of QLTTAX.INI)
#include <cstdio>
#include <string>

#include "masters/tax_master/tax_master_form.h"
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

// Prints every box and answers it with its default, as the console window does, and keeps the
// last text for the program's own line.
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
  host.state().FormMode = masters::kModeTaxReport;
  job_kit::ToolkitCardStore cards;
  job_kit::BoundJobExports jobs;
  ReportConsole console;
  masters::TaxMasterForm form(host, {cards, jobs}, &console, &console);
  form.Load();
  form.Activate();
  if (form.close_requested()) return 1;
  // Run stores the card as the form shows it, then runs the job.
  form.Click("btnRun");
  if (form.LastListingPath.empty()) return 1;
  std::string line = console.last_text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::printf("%s\n", line.c_str());
  return 0;
}
