// The product job's run under its lock files, the lock of Save, and the listing's numbered name.
#include <cstring>
#include <optional>
#include <vector>

#include "masters/job_kit/form_lock.h"
#include "masters/job_kit/job_directory.h"
#include "masters/job_kit/job_messages.h"
#include "masters/product_master/product_master_form.h"
#include "shell/text_file.h"

namespace masters {
namespace {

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

bool ProductMasterForm::TakeLock(job_kit::JobLocks& locks, const std::string& path, bool question,
                                 const std::string& text, shell::Status& result) {
  const job_kit::FormLock taken = job_kit::TakeFormLock(locks, path, {question, text}, shell(), boxes_, JobTitle);
  if (taken == job_kit::FormLock::taken) return true;
  // No run without its lock: another user's job could run over this one.
  result = taken == job_kit::FormLock::failed ? shell::kFailure : shell::kSuccess;
  return false;
}

shell::Status ProductMasterForm::RunJob() {
  shell().MessageStyle = shell::kStyleCritical;
  std::string input_dir, output_dir, program_dir;
  if (!ReadJobDirectories(input_dir, output_dir, program_dir)) return shell::kFailure;
  shell::Status result = shell::kSuccess;
  const RunSetup* setup = SetupOf(mode());
  uint32_t job_result = 0;
  if (setup != nullptr) {
    if (setup->input_file != nullptr && !job_kit::RequiredInputThere(shell(), input_dir, setup->input_file))
      return shell::kNotFoundOrEmpty;
    platform::BusyMark busy(owner_);
    job_kit::JobLocks locks(services_.clock);
    for (const char* lock : setup->locks) {
      if (lock == nullptr) break;
      const bool report_lock = std::strcmp(lock, "tax008.lck") == 0;
      const std::string text = report_lock ? std::string("Another user is running the Product Master File Report.") +
                                                 shell::kCrLf + kWaitSecondLine
                                           : setup->warning;
      if (!TakeLock(locks, shell::JoinPath(program_dir, lock), report_lock, text, result)) return result;
    }
    if (SaveJobParameters() == shell::kFailure) {
      boxes_.ShowMessage(JobTitle);
      return shell::kSuccess;
    }

    // The job writes its listing into a directory of this run's own, so that a listing another
    // run or an earlier crash left behind is never taken for this one.
    job_kit::JobDirectory work;
    if (!work.Enter(output_dir)) return job_kit::WorkingDirectoryFailed(shell(), output_dir, work.error());
    ShowJobBox(true);
    const std::optional<uint32_t> ran = services_.jobs.Run(setup->library, setup->job, results_);
    work.Leave();
    ShowJobBox(false);
    if (!ran) {
      // A job that cannot be called is no job that ran and found nothing to say.
      locks.ReleaseAll();
      return job_kit::JobLibraryNotFound(shell(), services_.jobs.why());
    }
    job_result = *ran;
    bool numbered = false;
    if (setup->listing != nullptr && job_result != 0) {
      const Listing named =
          NameListing(work, setup->listing, output_dir, setup->numbered, shell::JoinPath(program_dir, setup->listing),
                      [&] { locks.ReleaseAll(); }, LastListingPath);
      if (named == Listing::left) return shell::kSuccess;
      numbered = named == Listing::numbered;
      if (named == Listing::unnamed) job_result = 0;
    }
    locks.ReleaseAll();
    if (numbered) {
      job_kit::AnnounceListing(shell(), boxes_, JobTitle, LastListingPath, job_kit::kListingGenerated, output_dir);
      controls_.Enable({"cmdPrint", "mnuPrint"}, true);
    }
  }
  if (job_result == 0) {
    const std::string text = services_.cards.LastIoError();
    if (!job_kit::NoIoError(text)) {
      shell().ErrorMessage = text;
      result = shell::kFailure;
    }
  }
  return result;
}

void ProductMasterForm::RunCommand() { ShowRunFailure(RunJob()); }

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
  platform::BusyMark busy(owner_);
  job_kit::JobLocks locks(services_.clock);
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
