// The tax master job's run under its lock files, the lock of Save, and the listing's numbered name.
#include <memory>
#include <optional>

#include "masters/job_kit/form_lock.h"
#include "masters/job_kit/job_messages.h"
#include "masters/tax_master/tax_master_form.h"
#include "shell/text_file.h"

namespace masters {
namespace {

// A lock file's name and the text shown when it is held elsewhere. The name is joined to the
// program directory when the lock is taken. An entry left as {} has a null file and marks the end
// of RunSetup's lock list.
struct Lock {
  const char* file;
  bool question;  // false: a warning that ends the run
  const char* text;
};

// One row of settings per mode. It only borrows its texts, which are literals or strings that live
// as long as the program, so a pointer to a row can still be used when the job ends, long after
// RunJob has returned.
struct RunSetup {
  int16_t mode;
  const char* library;
  const char* job;
  const char* input_file;  // null: none
  Lock locks[3];           // taken in this order
  const char* listing;     // null: the job writes none
  const char* numbered;    // the listing's numbered name without its number
  const char* generated;   // what follows the listing's name in the success message
  Lock save_lock;
};

const char* const kLoading = "Warning. Another user is loading Tax Master File.";
const char* const kUpdating = "Warning. Another user is updating Tax Master File.";
const char* const kReportRunning =
    "Another user is running Tax Master File Report.\r\nClick OK to wait or Cancel to return to the ";

// Completes the shared wait question: ReportWait("report") ends in "return to the report at a
// later time."
std::string ReportWait(const char* back_to) {
  return std::string(kReportRunning) + back_to + " at a later time.";
}

// Looks up the row for a mode and gives null for a mode without one. The wait strings must stay
// static and stand before kRuns, because the rows keep their c_str() pointers.
const RunSetup* SetupOf(int16_t mode) {
  static const std::string load_wait = ReportWait("load Tax Master File");
  static const std::string update_wait = ReportWait("update Tax Master File");
  static const std::string report_wait = ReportWait("report");
  static const RunSetup kRuns[] = {
      {kModeTaxLoad, "QLTINSTL", "TAX021", "newmast",
       {{"tax021.lck", false, kLoading}, {"tax020.lck", false, kUpdating}, {"tax022.lck", true, load_wait.c_str()}},
       nullptr, nullptr, nullptr,
       {"tax021.lck", false, "Warning. Another user is loading Tax Master file."}},
      {kModeTaxUpdate, "QLTINSTL", "TAX020", "taxupdt",
       {{"tax020.lck", false, kUpdating}, {"tax022.lck", true, update_wait.c_str()}, {}},
       "tax020.out", "tax020.", job_kit::kListingGenerated,
       {"tax020.lck", false, "Warning. Another user is updating Tax Master file."}},
      {kModeTaxReport, "QLTREPRT", "TAX022", nullptr, {{"tax022.lck", true, report_wait.c_str()}, {}, {}},
       "tax022.out", "tax022.", job_kit::kListingGenerated,
       {"tax022.lck", true, "Warning. Another user is running Tax Master file report."}},
      {kModeAdminCodes, "QLTINSTL", "TAX025", nullptr,
       {{"tax025.lck", true,
         "Another user is running Tax Administration Codes file report.\r\n"
         "Click OK to wait or Cancel to return to the report at a later time."},
        {},
        {}},
       "tax025.out", "tax025.", "  has been generated and is located in ",
       {"tax025.lck", true, "Warning. Another user is running Tax Administration Codes file report."}},
  };
  for (const RunSetup& setup : kRuns)
    if (setup.mode == mode) return &setup;
  return nullptr;
}

}  // namespace

// Starts the job and tells the caller who reports the end. A status means the run ended here,
// before the job was handed over; nullopt means the runner has it and the callback will report.
// Directories and input file are checked before any lock is taken, so a run that can't start holds
// up nobody.
std::optional<shell::Status> TaxMasterForm::RunJob() {
  shell().MessageStyle = shell::kStyleCritical;
  std::string input_dir, output_dir, program_dir;
  if (!ReadJobDirectories(input_dir, output_dir, program_dir)) return shell::kFailure;
  const RunSetup* setup = SetupOf(mode());
  if (setup == nullptr) return shell::kSuccess;
  if (setup->input_file != nullptr && !job_kit::RequiredInputThere(shell(), input_dir, setup->input_file))
    return shell::kNotFoundOrEmpty;
  // The hold is shared with the callback below, which keeps the locks beyond this method's return.
  // On an early return the callback doesn't exist yet, so the hold goes with this last reference.
  auto held = std::make_shared<job_kit::RunHold>(owner_, services_.clock);
  for (const Lock& lock : setup->locks) {
    // Stops at the first unused slot. The load fills all three slots, so there the array's own
    // length ends the loop.
    if (lock.file == nullptr) break;
    const job_kit::FormLock taken = job_kit::TakeFormLock(held->locks, shell::JoinPath(program_dir, lock.file),
                                                          {lock.question, lock.text}, shell(), boxes_, JobTitle);
    // Only a lock attempt that failed is reported as a failure. Any other outcome than taken ends
    // the run quietly as a success, with nothing stored and no job started.
    if (taken != job_kit::FormLock::taken) return taken == job_kit::FormLock::failed ? shell::kFailure : shell::kSuccess;
  }
  // The load and the update show their results box before the card is stored, the reports after.
  const bool results_first = mode() == kModeTaxLoad || mode() == kModeTaxUpdate;
  if (results_first) ShowJobBox(true);
  // The message is shown here, so success is returned to keep RunCommand from reporting the same
  // failure again.
  if (SaveJobParameters() == shell::kFailure) {
    boxes_.ShowMessage(JobTitle);
    return shell::kSuccess;
  }
  if (!results_first) ShowJobBox(true);
  // The load writes no listing, and its null pointers go to the runner as empty strings.
  runner_.Run({setup->library, setup->job, results_, output_dir, setup->listing != nullptr ? setup->listing : "",
               setup->numbered != nullptr ? setup->numbered : ""},
              [this, held, setup, output_dir](job_kit::JobOutcome& outcome) {
                // The callback runs after this method's locals are gone, so it copies output_dir
                // and the shared hold. The form is captured as a plain pointer and must still
                // exist when the job ends.
                ShowRunFailure(JobEnded(setup->listing, setup->numbered, setup->generated, outcome, *held, output_dir));
              });
  return std::nullopt;
}

// Finishes a run: checks the outcome, gives the listing its numbered name, lets go of the locks
// and then announces the listing or fetches the error text. The returned status goes to
// ShowRunFailure.
shell::Status TaxMasterForm::JobEnded(const char* listing, const char* prefix, const char* generated,
                                      const job_kit::JobOutcome& outcome, job_kit::RunHold& held,
                                      const std::string& output_dir) {
  const auto release = [&] {
    held.locks.ReleaseAll();
    ShowJobBox(false);
  };
  if (const shell::Status failed = RunFailure(outcome, output_dir); failed != shell::kSuccess) {
    release();
    return failed;
  }
  bool ran = outcome.result != 0;
  bool numbered = false;
  if (listing != nullptr && ran) {
    // The listing is named while the locks are still held, so a run waiting for the same lock
    // can't start on the same listing name first. The release step is passed along because the
    // left case returns without calling it here.
    const Listing named = NameListing(outcome, prefix, output_dir, release, LastListingPath);
    if (named == Listing::left) return shell::kSuccess;
    numbered = named == Listing::numbered;
    // A listing that got no name counts as a job that did not run, which leads to the error text
    // below.
    if (named == Listing::unnamed) ran = false;
  }
  // From here on nothing runs under the locks, neither the announcement nor the fetching of the
  // error text.
  release();
  held.busy.release();
  if (numbered) {
    // Printing is offered only once LastListingPath names a numbered listing, since PrintCommand
    // prints that path.
    controls_.Enable({"cmdPrint", "mnuPrint"}, true);
    job_kit::AnnounceListing(shell(), boxes_, JobTitle, LastListingPath, generated, output_dir);
  }
  if (ran) return shell::kSuccess;
  const std::string text = services_.cards.LastIoError();
  // The administration codes report always says why it failed.
  if (mode() != kModeAdminCodes && job_kit::NoIoError(text)) return shell::kSuccess;
  shell().ErrorMessage = text;
  return shell::kFailure;
}

// An empty result means the job was started, and its callback reports the end instead.
void TaxMasterForm::RunCommand() {
  if (const std::optional<shell::Status> ended = RunJob()) ShowRunFailure(*ended);
}

// Stores the settings under the mode's save lock, the same file its run takes first, so that the
// card isn't rewritten while a job reads it.
void TaxMasterForm::SaveCommand() {
  std::string program_dir;
  if (ReadDirectory("toolkit", "TOOLKITEXE", program_dir) != shell::kSuccess) {
    // Not silently: the user would take the settings for saved.
    shell().MessageStyle = shell::kStyleCritical;
    boxes_.ShowMessage(JobTitle);
    return;
  }
  const RunSetup* setup = SetupOf(mode());
  if (setup == nullptr) return;
  // Declared in the method's own scope so that it lives until the settings are stored.
  job_kit::JobLocks locks(services_.clock);
  const job_kit::FormLock taken = job_kit::TakeFormLock(locks, shell::JoinPath(program_dir, setup->save_lock.file),
                                                        {setup->save_lock.question, setup->save_lock.text}, shell(),
                                                        boxes_, JobTitle);
  if (taken != job_kit::FormLock::taken) {
    // A lock that was merely not obtained gets no second message here; the settings then stay
    // unsaved.
    if (taken == job_kit::FormLock::failed) boxes_.ShowMessage(JobTitle);
    return;
  }
  if (SaveJobParameters() == shell::kFailure) boxes_.ShowMessage(JobTitle);
}

}  // namespace masters
