// The zip job's run under its lock files, the listing's numbered name, and its printing.
#include <memory>
#include <optional>
#include <string>

#include "masters/job_kit/form_lock.h"
#include "masters/job_kit/form_print.h"
#include "masters/job_kit/job_messages.h"
#include "masters/zip_jobs/zip_job_form.h"
#include "shell/env_variable.h"
#include "shell/runtime_error.h"
#include "shell/text_file.h"
#include "zip_kinds.h"

namespace masters {
namespace {

constexpr int kErrFileNotFound = 53;

}  // namespace

std::optional<shell::Status> ZipJobForm::RunZipJob() {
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

  auto held = std::make_shared<job_kit::RunHold>(owner_, services_.clock);
  auto take_locks = [&]() -> std::optional<shell::Status> {
    for (const zip_kinds::Lock& lock : setup->locks) {
      if (lock.file == nullptr) break;
      const job_kit::FormLock taken = job_kit::TakeFormLock(held->locks, shell::JoinPath(program_dir, lock.file),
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
      held->locks.ReleaseAll();
      shell().ErrorMessage = std::string("Missing required input file:") + shell::kCrLf + input;
      return kZipInputMissing;
    }
  }
  if (!master) {
    if (auto ended = take_locks()) return *ended;
  }

  if (setup->card && SaveZipParms() != shell::kSuccess) {
    boxes_.ShowMessage(JobTitle);
    shell().ErrorMessage.clear();
    return shell::kSuccess;
  }
  // A job whose listing is taken writes it into a directory of this run's own; the others run
  // where the program runs, and what they write stays there.
  ShowJobBox(true);
  job_kit::JobCall call{setup->library, setup->job, display_, output_dir,
                        setup->listing != nullptr ? setup->listing : "",
                        setup->numbered != nullptr ? setup->numbered : ""};
  call.own_directory = setup->listing != nullptr;
  runner_.Run(call, [this, held, setup, report, output_dir](job_kit::JobOutcome& outcome) {
    ShowJobBox(false);
    ShowRunFailure(JobEnded(setup->listing != nullptr, setup->numbered, report, outcome, *held, output_dir));
  });
  return std::nullopt;
}

shell::Status ZipJobForm::JobEnded(bool listing, const char* prefix, bool report, const job_kit::JobOutcome& outcome,
                                   job_kit::RunHold& held, const std::string& output_dir) {
  if (outcome.step == job_kit::JobOutcome::Step::not_bound) {
    held.locks.ReleaseAll();
    shell().ErrorMessage = "ERROR: " + std::to_string(kErrFileNotFound) + " " +
                           shell::RuntimeErrorDescription(kErrFileNotFound) + shell::kCrLf +
                           "Probably missing postload.dll and/or postlist.dll" + shell::kCrLf + outcome.why;
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  if (const shell::Status failed = RunFailure(outcome, output_dir); failed != shell::kSuccess) {
    held.locks.ReleaseAll();
    return failed;
  }
  bool ran = outcome.result != 0;
  if (listing && ran) {
    const Listing named = NameListing(outcome, prefix, output_dir, [&] { held.locks.ReleaseAll(); }, ListingPath);
    if (named == Listing::left) return shell::kSuccess;
    if (named == Listing::unnamed) ran = false;
  }
  held.locks.ReleaseAll();
  held.busy.release();
  // A job that failed has told the user why in its own boxes; the toolkit library's tax error
  // record is no account of it.
  if (ran && report) {
    controls_.Enable({"cmdPrint", "mnuPrint"}, true);
    job_kit::AnnounceListing(shell(), boxes_, JobTitle, ListingPath, job_kit::kListingGenerated, output_dir);
  }
  shell().ErrorMessage.clear();
  return shell::kSuccess;
}

void ZipJobForm::RunCommand() {
  if (const std::optional<shell::Status> ended = RunZipJob()) ShowRunFailure(*ended);
}


shell::Status ZipJobForm::PrintListing(const std::string& path) {
  // The range directory is wider than a portrait page.
  const int16_t orientation = kind() == kZipRangeReport ? shell::kLandscape : shell::kPortrait;
  return job_kit::PrintFormListing(shell(), owner_, services_.printer, path, orientation);
}

void ZipJobForm::PrintCommand() {
  job_kit::AskAndPrintListing(shell(), boxes_, [this] { return PrintListing(ListingPath); });
}

}  // namespace masters
