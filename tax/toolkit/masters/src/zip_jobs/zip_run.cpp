// The zip job's run under its lock files, the listing's numbered name, and its printing.
#include <optional>
#include <string>

#include "masters/job_kit/form_lock.h"
#include "masters/job_kit/form_print.h"
#include "masters/job_kit/job_directory.h"
#include "masters/job_kit/job_messages.h"
#include "masters/job_kit/listing_move.h"
#include "masters/zip_jobs/zip_job_form.h"
#include "shell/env_variable.h"
#include "shell/runtime_error.h"
#include "shell/text_file.h"
#include "zip_kinds.h"

namespace masters {
namespace {

constexpr int kErrFileNotFound = 53;

}  // namespace

shell::Status ZipJobForm::RunZipJob() {
  shell().MessageStyle = shell::kStyleCritical;
  std::string zip_dir, output_dir, program_dir;
  if (shell::GetEnvVariable(shell(), "qltzip", "ZIPIN", zip_dir, "QLTZIP.INI") != shell::kSuccess ||
      ReadDirectory("toolkit", "TOOLKITOUT", output_dir) != shell::kSuccess ||
      ReadDirectory("toolkit", "TOOLKITEXE", program_dir) != shell::kSuccess) {
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  shell().ErrorMessage.clear();
  shell().MessageStyle = shell::kStyleCritical;
  const zip_kinds::Kind* setup = zip_kinds::Find(kind());
  if (setup == nullptr) return shell::kSuccess;
  const bool report = kind() != kZipMasterLoad && kind() != kZipCountyLoad;
  const bool master = kind() == kZipMasterLoad || kind() == kZipMasterUpdate;

  platform::BusyMark busy(owner_);
  job_kit::JobLocks locks(services_.clock);
  auto take_locks = [&]() -> std::optional<shell::Status> {
    for (const zip_kinds::Lock& lock : setup->locks) {
      if (lock.file == nullptr) break;
      const job_kit::FormLock taken = job_kit::TakeFormLock(locks, shell::JoinPath(program_dir, lock.file),
                                                            {lock.wait, lock.text}, shell(), boxes_, JobTitle);
      // The lock's own message has been shown: the run is over without another.
      if (taken == job_kit::FormLock::ended) {
        shell().ErrorMessage.clear();
        return shell::kSuccess;
      }
      if (taken == job_kit::FormLock::failed) return shell::kFailure;
    }
    return std::nullopt;
  };
  // The master jobs hold their locks before they look at their input; the county jobs after.
  if (master) {
    if (auto ended = take_locks()) return *ended;
  }
  if (setup->input_file != nullptr) {
    const std::string input = shell::JoinPath(zip_dir, setup->input_file);
    if (!shell::PathExists(input)) {
      locks.ReleaseAll();
      shell().ErrorMessage = std::string("Missing required input file:") + shell::kCrLf + input;
      return kZipInputMissing;
    }
  }
  if (!master) {
    if (auto ended = take_locks()) return *ended;
  }

  uint32_t job_result = 0;
  if (setup->card && SaveZipParms() != shell::kSuccess) {
    boxes_.ShowMessage(JobTitle);
    shell().ErrorMessage.clear();
    return shell::kSuccess;
  }
  // A job whose listing is taken writes it into a directory of this run's own, so that one another
  // run or an earlier crash left behind is never taken for this one; the others run where the
  // program runs, and what they write stays there.
  job_kit::JobDirectory work;
  if (setup->listing != nullptr && !work.Enter(output_dir)) {
    return job_kit::WorkingDirectoryFailed(shell(), output_dir, work.error());
  }
  ShowJobBox(true);
  const std::optional<uint32_t> ran = services_.jobs.Run(setup->library, setup->job, display_);
  work.Leave();
  ShowJobBox(false);
  if (!ran) {
    locks.ReleaseAll();
    shell().ErrorMessage = "ERROR: " + std::to_string(kErrFileNotFound) + " " +
                           shell::RuntimeErrorDescription(kErrFileNotFound) + shell::kCrLf +
                           "Probably missing postload.dll and/or postlist.dll" + shell::kCrLf + services_.jobs.why();
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  job_result = *ran;
  if (setup->listing != nullptr && job_result != 0) {
    const std::string listing = shell::JoinPath(work.path(), setup->listing);
    const job_kit::ListingMove move = job_kit::MoveListing(listing, output_dir, setup->numbered);
    if (move.result == job_kit::ListingMove::Result::moved) {
      ListingPath = move.path;
    } else if (move.result == job_kit::ListingMove::Result::all_taken) {
      locks.ReleaseAll();
      // Kept where the job wrote it, the directory stays for the user to take it from.
      work.Keep();
      job_kit::ShowListingLeft(shell(), boxes_, JobTitle, setup->numbered, output_dir, listing);
      return shell::kSuccess;
    } else {
      job_kit::ShowRenameFailed(shell(), boxes_, work.path() + "/" + setup->listing, move.error);
      job_result = 0;
    }
  }
  locks.ReleaseAll();
  // A job that failed has told the user why in its own boxes; the toolkit library's tax error
  // record is no account of it.
  if (job_result != 0 && report) {
    controls_.Enable({"cmdPrint", "mnuPrint"}, true);
    job_kit::AnnounceListing(shell(), boxes_, JobTitle, ListingPath, job_kit::kListingGenerated, output_dir);
  }
  shell().ErrorMessage.clear();
  return shell::kSuccess;
}

void ZipJobForm::RunCommand() { ShowRunFailure(RunZipJob()); }

shell::Status ZipJobForm::PrintListing(const std::string& path) {
  // The range directory is wider than a portrait page.
  const int16_t orientation = kind() == kZipRangeReport ? shell::kLandscape : shell::kPortrait;
  return job_kit::PrintFormListing(shell(), owner_, services_.printer, path, orientation);
}

void ZipJobForm::PrintCommand() {
  job_kit::AskAndPrintListing(shell(), boxes_, [this] { return PrintListing(ListingPath); });
}

}  // namespace masters
