// The product job's run under its lock files, the lock of Save, and the listing's numbered name.
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "masters/job_kit/form_lock.h"
#include "masters/job_kit/job_messages.h"
#include "masters/product_master/product_master_form.h"
#include "shell/text_file.h"

namespace masters {
namespace {

// Carries the product job from the Run command to the job's end, and handles Save as a separate
// command. Both look up the row of kRuns for the form's mode. RunJob takes that row's locks in
// order, saves the parameters under them and hands the job to runner_, whose callback goes through
// JobEnded. The locks and the busy mark sit in a shared RunHold, which the callback keeps alive
// after RunJob has returned. ShowRunFailure gets its status from RunCommand if the run ended
// before the job was handed over, otherwise from the callback.
struct RunSetup {
  int16_t mode;
  const char* library;
  const char* job;
  const char* input_file;      // null: none
  const char* locks[2];        // taken in this order
  const char* warning;         // the reaction to another holder of tax006.lck
  const char* listing;         // null: the job writes none
  const char* numbered;        // the listing's numbered name without its number
  const char* save_lock;
  const char* save_warning;    // null: Save asks whether to wait
};

// The report row can leave warning null only because its single lock is tax008.lck, for which
// RunJob builds its own text. With tax006.lck in that row, RunJob would construct a std::string
// from a null pointer.
constexpr RunSetup kRuns[] = {
    {kModeProductLoad, "QLTINSTL", "TAX006", "prodseq", {"tax006.lck", "tax008.lck"},
     "Warning. Another user is loading Product Master File.", nullptr, nullptr, "tax006.lck",
     "Warning. Another user is loading Product Taxability File."},
    // Save takes the run's own lock: tax007.lck is held by no run.
    {kModeProductUpdate, "QLTINSTL", "TAX007", "produpdt", {"tax006.lck", "tax008.lck"},
     "Warning. Another user is updating Product Master File.", "tax007.out", "tax007.", "tax006.lck",
     "Warning. Another user is updating Product Taxability File."},
    {kModeProductReport, "QLTREPRT", "TAX008", nullptr, {"tax008.lck", nullptr}, nullptr, "tax008.out", "tax008.",
     "tax008.lck", nullptr},
};

const char* const kWaitSecondLine = "Click OK to wait or Cancel to return to the report at a later time.";

const RunSetup* SetupOf(int16_t mode) {
  for (const RunSetup& setup : kRuns)
    if (setup.mode == mode) return &setup;
  return nullptr;
}

}  // namespace

// False means the caller must stop, and result then tells how: kFailure if taking the lock failed,
// kSuccess if it was simply not obtained. On true, result is left untouched.
bool ProductMasterForm::TakeLock(job_kit::JobLocks& locks, const std::string& path, bool question,
                                 const std::string& text, shell::Status& result) {
  const job_kit::FormLock taken = job_kit::TakeFormLock(locks, path, {question, text}, shell(), boxes_, JobTitle);
  if (taken == job_kit::FormLock::taken) return true;
  // No run without its lock: another user's job could run over this one.
  result = taken == job_kit::FormLock::failed ? shell::kFailure : shell::kSuccess;
  return false;
}

std::optional<shell::Status> ProductMasterForm::RunJob() {
  shell().MessageStyle = shell::kStyleCritical;
  std::string input_dir, output_dir, program_dir;
  if (!ReadJobDirectories(input_dir, output_dir, program_dir)) return shell::kFailure;
  const RunSetup* setup = SetupOf(mode());
  // A mode without a row starts no job; the outcome then depends on the last I/O error text alone.
  if (setup == nullptr) return JobResultZero();
  if (setup->input_file != nullptr && !job_kit::RequiredInputThere(shell(), input_dir, setup->input_file))
    return shell::kNotFoundOrEmpty;
  // Shared, because the callback below needs the same locks and busy mark after this method has
  // returned.
  auto held = std::make_shared<job_kit::RunHold>(owner_, services_.clock);
  shell::Status result = shell::kSuccess;
  for (const char* lock : setup->locks) {
    // A null entry ends the list: the report takes tax008.lck and stops here.
    if (lock == nullptr) break;
    const bool report_lock = std::strcmp(lock, "tax008.lck") == 0;
    const std::string text = report_lock ? std::string("Another user is running the Product Master File Report.") +
                                               shell::kCrLf + kWaitSecondLine
                                         : setup->warning;
    if (!TakeLock(held->locks, shell::JoinPath(program_dir, lock), report_lock, text, result)) return result;
  }
  // The failure is shown here, so kSuccess goes back and RunCommand has no second failure to
  // present.
  if (SaveJobParameters() == shell::kFailure) {
    boxes_.ShowMessage(JobTitle);
    return shell::kSuccess;
  }
  ShowJobBox(true);
  // The callback outlives this call, so it copies output_dir and shares held; setup may stay a
  // plain pointer because it points into the static table. Null names go to the runner as empty
  // strings, while JobEnded still gets the nulls and tests them.
  runner_.Run({setup->library, setup->job, results_, output_dir, setup->listing != nullptr ? setup->listing : "",
               setup->numbered != nullptr ? setup->numbered : ""},
              [this, held, setup, output_dir](job_kit::JobOutcome& outcome) {
                ShowJobBox(false);
                ShowRunFailure(JobEnded(setup->listing, setup->numbered, outcome, *held, output_dir));
              });
  // Empty means the job was handed over and its status will come through the callback.
  return std::nullopt;
}

shell::Status ProductMasterForm::JobEnded(const char* listing, const char* prefix, const job_kit::JobOutcome& outcome,
                                          job_kit::RunHold& held, const std::string& output_dir) {
  if (const shell::Status failed = RunFailure(outcome, output_dir); failed != shell::kSuccess) {
    held.locks.ReleaseAll();
    return failed;
  }
  bool numbered = false;
  // A result of zero counts as not run, and JobResultZero then decides whether that was an error.
  bool ran = outcome.result != 0;
  if (listing != nullptr && ran) {
    // NameListing gets the release as a callback so that it can drop the locks itself, before the
    // release further down is reached.
    const Listing named =
        NameListing(outcome, prefix, output_dir, [&] { held.locks.ReleaseAll(); }, LastListingPath);
    if (named == Listing::left) return shell::kSuccess;
    numbered = named == Listing::numbered;
    // A listing that got no name is treated like a zero result: no announcement, and the last I/O
    // error decides the status.
    if (named == Listing::unnamed) ran = false;
  }
  held.locks.ReleaseAll();
  // Locks and busy mark end before the announcement, so neither is held for as long as that takes.
  held.busy.release();
  if (numbered) {
    job_kit::AnnounceListing(shell(), boxes_, JobTitle, LastListingPath, job_kit::kListingGenerated, output_dir);
    controls_.Enable({"cmdPrint", "mnuPrint"}, true);
  }
  return ran ? shell::kSuccess : JobResultZero();
}

// Zero alone is no failure: only when LastIoError holds a real error does its text become the
// message and kFailure the status.
shell::Status ProductMasterForm::JobResultZero() {
  const std::string text = services_.cards.LastIoError();
  if (job_kit::NoIoError(text)) return shell::kSuccess;
  shell().ErrorMessage = text;
  return shell::kFailure;
}

void ProductMasterForm::RunCommand() {
  if (const std::optional<shell::Status> ended = RunJob()) ShowRunFailure(*ended);
}

void ProductMasterForm::SaveCommand() {
  std::string input_dir, program_dir;
  if (ReadDirectory("qlttax", "QLTIN", input_dir) != shell::kSuccess ||
      ReadDirectory("toolkit", "TOOLKITEXE", program_dir) != shell::kSuccess) {
    shell().MessageStyle = shell::kStyleCritical;
    boxes_.ShowMessage(JobTitle);
    return;
  }
  const RunSetup* setup = SetupOf(mode());
  if (setup == nullptr) return;
  // Both are locals and last until the method returns, so the parameters below are written while
  // the lock is held.
  platform::BusyMark busy(owner_);
  job_kit::JobLocks locks(services_.clock);
  // A row without save_warning, the report's, gets the wait question instead; the null pointer is
  // never turned into a string.
  const bool question = setup->save_warning == nullptr;
  const std::string text = question ? std::string("Another user is running the Product Taxability File Report.") +
                                          shell::kCrLf + kWaitSecondLine
                                    : setup->save_warning;
  shell::Status result = shell::kSuccess;
  if (!TakeLock(locks, shell::JoinPath(program_dir, setup->save_lock), question, text, result)) {
    if (result == shell::kFailure) boxes_.ShowMessage(JobTitle);
    return;
  }
  if (SaveJobParameters() == shell::kFailure) boxes_.ShowMessage(JobTitle);
}

}  // namespace masters
