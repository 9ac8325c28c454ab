// The report form's three actions that touch files and jobs, for its four kinds: Run (the kind's
// QLTREPRT job under its lock file in TOOLKITEXE, after the audit reports' card is written, and
// its listing moved to the first free numbered name in TOOLKITOUT), Save (the card written under
// the same lock) and Print (the listing of the last successful run).
//
// The job runs with a fresh directory inside TOOLKITOUT as its working directory, so that only
// this run's listing is ever taken. A lock that cannot be taken for any reason but another holder,
// or a failure between taking the lock and letting it go, ends the action with a message and the
// lock released: nothing runs or is saved without its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "masters/job_kit/job_exports.h"
#include "masters/job_kit/job_runner.h"
#include "masters/job_kit/lock_files.h"
#include "platform/window.h"
#include "reports/report_form.h"
#include "reports/report_form_link.h"
#include "shell/job_thread.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace reports {


struct ReportKind {
  int16_t kind;
  const char* job;          // the QLTREPRT export
  const char* name;         // its listing's and lock file's stem ("tax030")
  bool writes_card;         // the card is written before the run
  bool junk_window;         // the job paints into tbxJunk, not the form
  int retries;              // failed retries before the user is asked
  const char* run_wait;     // the question's first line while another user runs it
  const char* save_wait;    // the same for Save; null: no save
  const char* failure;      // the failed run's first line
};

// The kind's row, or null for a kind the form does not run.
const ReportKind* ReportKindOf(int16_t kind);

// What the runner works through; each must outlive it.
struct ReportRunnerServices {
  job_kit::JobExports& jobs;
  std::function<std::string()> last_io_error;  // the toolkit library's (CALL_TIOGERR)
  job_kit::RetryClock& clock = job_kit::SystemRetryClock();
  shell::JobThread& thread = shell::CallerThread();
};

class ReportJobRunner {
 public:
  // form_window: the form's own window (its boxes, busy pointer and the audit jobs' lines);
  // junk_window: tbxJunk's, for the code report jobs.
  ReportJobRunner(shell::ShellState& state, ReportFormLink& form, ReportRunnerServices services,
                  platform::HWND form_window, platform::HWND junk_window);

  void btnRun_Click();
  void btnSave_Click();
  void cmdPrint_Click();

  // The numbered listing of the last successful run; empty until one.
  std::string ReportFileName;

 private:
  int Show(const std::string& text, int16_t style, const char* title);
  int ShowMessage(const char* title) { return Show(state_.ErrorMessage, state_.MessageStyle, title); }
  bool ReadDirectory(const char* section, const char* key, std::string& value);
  // Takes the kind's lock; false when the action is to end (given up, or a message shown).
  bool TakeLock(job_kit::JobLocks& locks, const std::string& path, const ReportKind& kind, const char* wait);
  void ComposeFailure(const ReportKind& kind, const std::string& detail);
  // What the run does once its job is over, with the lock still held.
  void JobEnded(const ReportKind& kind, const job_kit::JobOutcome& outcome, job_kit::RunHold& held,
                const std::string& output_dir);

  shell::ShellState& state_;
  ReportFormLink& form_;
  ReportRunnerServices services_;
  platform::HWND form_window_;
  platform::HWND junk_window_;
  job_kit::JobRunner runner_;
};

}  // namespace reports
