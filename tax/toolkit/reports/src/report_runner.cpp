/*
 * Runs, saves and prints the reports listed in one table. A run reads its directories, takes the
 * report's lock file, lets the form write its card if the table asks for it, and hands the job to
 * the job runner. The job's end comes back to JobEnded, which records the moved listing, frees the
 * window and the locks and tells the user. Steps pass messages on through the shared shell state:
 * one stores text and style, a later one shows them. Printing uses the listing name kept from the
 * last run whose listing was moved.
 */
#include "reports/report_runner.h"

#include <cstring>
#include <memory>

#include "masters/job_kit/form_boxes.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace reports {
namespace {

// A null save message means that saving takes no lock for that kind. The number is the retry
// count, to which TakeLock adds one: 5 is passed on as 6 and 30 as 31.
constexpr ReportKind kKinds[] = {
    {kTransactionAuditReport, "TAX030", "tax030", true, false, 5,
     "Another user is running the Tax Transaction Audit Report.",
     "Another user is running the Transaction Audit Report.", "Unable to print Tax Audit Report due to: "},
    {kReasonCodeReport, "TAX931", "tax931", false, true, 5, "Another user is running the Reason Codes Report.", nullptr,
     "Unable to print Reason Codes Report due to: "},
    {kJurisdictionCodeReport, "TAX911", "tax911", false, true, 30,
     "Another user is running the Jurisdiction Codes Report.", nullptr,
     "Unable to print Jurisdiction Codes Report due to: "},
    {kDetailAuditReport, "TAX032", "tax032", true, false, 5, "Another user is running the Tax audit report.",
     "Another user is running the Tax audit report.", "Unable to print Tax Audit Report due to: "},
};

constexpr const char* kWaitQuestion = "Click OK to wait or Cancel to return to the report at a later time.";
constexpr const char* kJobLibrary = "QLTREPRT";
constexpr const char* kJurisdictionInput = "taxjurpd";

// Gives "a.1" for "/out/a.1", and the whole text when it has no slash.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Null means that the current screen is not one of these reports, and the callers then leave
// quietly. The pointer refers to a constant table, so a job's callback can keep it after the click
// has returned.
const ReportKind* ReportKindOf(int16_t kind) {
  for (const ReportKind& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

// The job runner is built from the member services_, not from the parameter, so the class must
// declare services_ ahead of runner_.
ReportJobRunner::ReportJobRunner(shell::ShellState& state, ReportFormLink& form, ReportRunnerServices services,
                                 platform::HWND form_window, platform::HWND junk_window)
    : state_(state),
      form_(form),
      services_(services),
      form_window_(form_window),
      junk_window_(junk_window),
      runner_(services_.jobs, services_.thread) {}

// Takes text and style as arguments and leaves ErrorMessage and MessageStyle alone; the answer is
// both stored in the shell state and returned.
int ReportJobRunner::Show(const std::string& text, int16_t style, const char* title) {
  state_.MessageAnswer = platform::message_box(form_window_, text, title, static_cast<uint16_t>(style));
  return state_.MessageAnswer;
}

// On false the callers show ErrorMessage without writing it themselves, so they rely on
// GetEnvVariable to have set it.
bool ReportJobRunner::ReadDirectory(const char* section, const char* key, std::string& value) {
  return shell::GetEnvVariable(state_, section, key, value, "QLTTAX.INI") == shell::kSuccess;
}

// True means that the lock is held. After false the caller just returns: a user who cancelled has
// already answered, and a lock file that cannot be opened is reported here.
bool ReportJobRunner::TakeLock(job_kit::JobLocks& locks, const std::string& path, const ReportKind& kind,
                               const char* wait) {
  const job_kit::JobLocks::Outcome outcome = locks.Take(
      path,
      [&] {
        // The busy mark comes off while the question is open and goes back on only if the user
        // chooses to wait. The form window may be null, hence the tests.
        if (form_window_ != nullptr) form_window_->set_busy(false);
        state_.ErrorMessage = std::string(wait) + shell::kCrLf + kWaitQuestion;
        state_.MessageStyle = job_kit::kStyleOkCancelInformation;
        const bool wait_on = ShowMessage(kReportsTitle) == platform::IDOK;
        if (wait_on && form_window_ != nullptr) form_window_->set_busy(true);
        return wait_on;
      },
      kind.retries + 1);
  if (outcome == job_kit::JobLocks::Outcome::taken) return true;
  if (outcome == job_kit::JobLocks::Outcome::failed) {
    // Without its lock another user's run could take the same listing or card.
    state_.ErrorMessage = "Unable to open lock file " + path + ":" + shell::kCrLf + std::strerror(locks.error());
    state_.MessageStyle = shell::kStyleCritical;
    ShowMessage(kReportsTitle);
  }
  return false;
}

// Stores the message only. JobEnded shows it after the locks are released.
void ReportJobRunner::ComposeFailure(const ReportKind& kind, const std::string& detail) {
  state_.ErrorMessage = std::string(kind.failure) + shell::kCrLf + detail;
  state_.MessageStyle = shell::kStyleInformation;
}

void ReportJobRunner::btnRun_Click() {
  std::string input_dir, output_dir, program_dir;
  if (!ReadDirectory("qlttax", "QLTIN", input_dir) || !ReadDirectory("toolkit", "TOOLKITOUT", output_dir) ||
      !ReadDirectory("toolkit", "TOOLKITEXE", program_dir)) {
    state_.MessageStyle = shell::kStyleCritical;
    ShowMessage(kReportsTitle);
    return;
  }
  const ReportKind* kind = ReportKindOf(state_.CurrentScreen);
  if (kind == nullptr) return;
  if (kind->kind == kJurisdictionCodeReport) {
    const std::string input = shell::JoinPath(input_dir, kJurisdictionInput);
    // Tested before the lock is asked for, so a missing input file is reported without first
    // waiting for another user.
    if (!shell::PathExists(input)) {
      state_.ErrorMessage = std::string("Unable to open required input file:") + shell::kCrLf + input;
      Show(state_.ErrorMessage, job_kit::kStyleOkOnly, shell::kProgramTitle);
      return;
    }
  }

  // Shared with the job's callback, which holds a copy, so the locks and busy mark outlast this
  // function. On the early returns below, this is the only owner and the hold ends with it.
  auto held = std::make_shared<job_kit::RunHold>(form_window_, services_.clock);
  if (!TakeLock(held->locks, shell::JoinPath(program_dir, std::string(kind->name) + ".lck"), *kind, kind->run_wait))
    return;
  // The card is written under the lock, so another user's run or save of the same report cannot
  // change it between this write and the job.
  if (kind->writes_card && form_.WriteReportParms() != shell::kSuccess) {
    ShowMessage(kReportsTitle);
    return;
  }
  const std::string name = kind->name;
  // The callback copies output_dir and the hold because the locals are gone when it is called
  // later. It also captures this, so the runner object must outlive the job.
  runner_.Run({kJobLibrary, kind->job, kind->junk_window ? junk_window_ : form_window_, output_dir, name + ".out",
               name + "."},
              [this, held, kind, output_dir](job_kit::JobOutcome& outcome) { JobEnded(*kind, outcome, *held, output_dir); });
}

void ReportJobRunner::JobEnded(const ReportKind& kind, const job_kit::JobOutcome& outcome, job_kit::RunHold& held,
                               const std::string& output_dir) {
  // Without a working directory, or with no way back to the previous one, the job's result is not
  // looked at. If both went wrong, the message about the way back is the one shown.
  if (outcome.step == job_kit::JobOutcome::Step::no_directory || !outcome.returned) {
    held.locks.ReleaseAll();
    state_.ErrorMessage =
        outcome.returned
            ? "Unable to make a working directory in " + output_dir + ":" + shell::kCrLf + std::strerror(outcome.error)
            : "Unable to return to the working directory " + outcome.previous_dir + ":" + shell::kCrLf +
                  std::strerror(outcome.return_error);
    state_.MessageStyle = shell::kStyleCritical;
    ShowMessage(kReportsTitle);
    return;
  }
  // A copy, because a failed rename below sets it to 0.
  uint32_t result = outcome.result;
  // A job that cannot be bound says why instead of the library's file error.
  const bool bound = outcome.step == job_kit::JobOutcome::Step::ran;
  // Called only where a failure is composed, so the library's last error is not asked for after a
  // good run.
  const auto failure_detail = [&] { return bound ? services_.last_io_error() : outcome.why; };

  bool failed = false;
  bool renamed = false;
  if (kind.kind == kTransactionAuditReport && result == 0) {
    failed = true;
    ComposeFailure(kind, failure_detail());
  }
  if (result != 0) {
    if (outcome.move.result == job_kit::ListingMove::Result::moved) {
      ReportFileName = outcome.move.path;
      renamed = true;
    } else if (outcome.move.result == job_kit::ListingMove::Result::all_taken) {
      // Never announce an older listing as this run's.
      failed = true;
      ComposeFailure(kind, "No free listing name in " + output_dir);
    } else {
      // The listing stays where the job wrote it, and the message says where.
      outcome.KeepDirectory();
      Show("Error renaming file " + outcome.written + "." + std::strerror(outcome.move.error),
           shell::kStyleExclamation, shell::kProgramTitle);
      // Zero sends the other kinds into the failure branch below, so they show a second message
      // after this one. The transaction audit report skips that branch and leaves at the test for
      // a renamed listing.
      result = 0;
    }
  }
  // Released before the closing message, so other users do not wait while it stays open on this
  // screen.
  held.busy.release();
  held.locks.ReleaseAll();
  if (kind.kind != kTransactionAuditReport && result == 0 && !failed) {
    failed = true;
    ComposeFailure(kind, failure_detail());
  }
  if (failed) {
    Show(state_.ErrorMessage, shell::kStyleInformation, kReportsTitle);
    return;
  }
  // Reached without a renamed listing only by the transaction audit report after a rename error,
  // which has already been shown.
  if (!renamed) return;
  // Printing is enabled only here, once ReportFileName names this run's listing.
  form_.SetEnabled("cmdPrint", true);
  form_.SetEnabled("mnuPrint", true);
  state_.ErrorMessage = "Report file " + FileNamePart(ReportFileName) + "  has been generated and is located in " +
                        output_dir + ".";
  state_.MessageStyle = shell::kStyleInformation;
  ShowMessage(kReportsTitle);
}

void ReportJobRunner::btnSave_Click() {
  std::string input_dir, program_dir;
  if (!ReadDirectory("qlttax", "QLTIN", input_dir)) {
    Show(state_.ErrorMessage, shell::kStyleExclamation, kReportsTitle);
    return;
  }
  if (!ReadDirectory("toolkit", "TOOLKITEXE", program_dir)) {
    state_.MessageStyle = shell::kStyleCritical;
    ShowMessage(kReportsTitle);
    return;
  }
  const ReportKind* kind = ReportKindOf(state_.CurrentScreen);
  if (kind == nullptr) return;
  // The busy mark and locks are locals, since saving starts no job that would need them after the
  // return.
  platform::BusyMark busy(form_window_);
  job_kit::JobLocks locks(services_.clock);
  // Uses the same lock file as a run, so a save cannot rewrite the card while a run of that report
  // holds it.
  if (kind->save_wait != nullptr &&
      !TakeLock(locks, shell::JoinPath(program_dir, std::string(kind->name) + ".lck"), *kind, kind->save_wait))
    return;
  if (form_.WriteReportParms() != shell::kSuccess) ShowMessage(kReportsTitle);
}

void ReportJobRunner::cmdPrint_Click() {
  if (state_.SuppressEvents) return;
  // Only No stops here; a different answer goes on to print.
  if (Show("Do you want to print the report file?", shell::kStyleYesNoQuestion, shell::kProgramTitle) ==
      platform::IDNO)
    return;
  if (form_.PrintReportFile(ReportFileName) != shell::kSuccess)
    Show(state_.ErrorMessage, shell::kStyleExclamation, shell::kProgramTitle);
}

}  // namespace reports
