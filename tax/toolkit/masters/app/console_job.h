// What the job programs without a display share: a host that keeps the shell's state and
// nothing more, a console window that remembers its last box, and the report run of a form
// that names its listing in LastListingPath.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "masters/job_kit/card_store.h"
#include "masters/job_kit/job_exports.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/shell_state.h"

namespace console_job {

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
class RecordingConsole : public platform::ConsoleWindow {
 public:
  int message_box(std::string_view text, std::string_view caption, unsigned style) override {
    last_text = std::string(text);
    return ConsoleWindow::message_box(text, caption, style);
  }
  std::string last_text;
};

// A box's text without its closing line breaks.
inline std::string LastLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Runs Form in its report mode with the card as it stands and prints the report's closing
// message; 1 when the form closed at start-up or wrote no listing.
template <typename Form>
int RunFormReport(int16_t report_mode) {
  ConsoleHost host;
  host.state().FormMode = report_mode;
  job_kit::ToolkitCardStore cards;
  job_kit::BoundJobExports jobs;
  RecordingConsole console;
  Form form(host, {cards, jobs}, &console, &console);
  form.Load();
  form.Activate();
  if (form.close_requested()) return 1;
  // Run stores the card as the form shows it, then runs the job.
  form.Click("btnRun");
  if (form.LastListingPath.empty()) return 1;
  std::printf("%s\n", LastLine(console.last_text).c_str());
  return 0;
}

}  // namespace console_job
