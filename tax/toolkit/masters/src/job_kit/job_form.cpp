#include "masters/job_kit/job_form.h"

#include "masters/job_kit/job_messages.h"
#include "masters/job_kit/listing_move.h"
#include "shell/env_variable.h"
#include "shell/help_topics.h"
#include "shell/text_file.h"

namespace job_kit {

shell::Status JobForm::ReadDirectory(const char* section, const char* key, std::string& value) {
  return shell::GetEnvVariable(shell(), section, key, value, "QLTTAX.INI");
}

bool JobForm::ClickCommand(std::string_view name, std::string_view help_item) {
  if (name == "btnReSet" || name == "mnuFileOptReset") {
    ResetCommand();
  } else if (name == "btnRun" || name == "mnuFileOptRun") {
    RunCommand();
  } else if (name == "btnSave" || name == "mnuFileOptSave") {
    SaveCommand();
  } else if (name == "cmdPrint" || name == "mnuPrint") {
    PrintCommand();
  } else if (name == "btnExit" || name == "mnuFileOptExit") {
    life_.RequestClose();
  } else if (name == "btnHelp" || name == help_item) {
    shell::ShowHelpTopics(shell());
  } else {
    return false;
  }
  return true;
}

void JobForm::ShowJobBox(bool shown) {
  controls_[job_box_].visible = shown;
  if (show_job_box_) show_job_box_(shown);
}

JobForm::Listing JobForm::NameListing(const JobOutcome& outcome, const char* prefix, const std::string& output_dir,
                                      const std::function<void()>& release, std::string& listing_path) {
  if (outcome.move.result != ListingMove::Result::moved) {
    // Kept where the job wrote it, the directory stays for the user to take it from.
    outcome.KeepDirectory();
  }
  if (outcome.move.result == ListingMove::Result::all_taken) {
    release();
    ShowListingLeft(shell(), boxes_, JobTitle, prefix, output_dir, outcome.written);
    return Listing::left;
  }
  listing_path = outcome.move.path;
  if (outcome.move.result == ListingMove::Result::moved) return Listing::numbered;
  ShowRenameFailed(shell(), boxes_, outcome.written, outcome.move.error);
  return Listing::unnamed;
}

shell::Status JobForm::RunFailure(const JobOutcome& outcome, const std::string& output_dir) {
  if (outcome.step == JobOutcome::Step::no_directory)
    return WorkingDirectoryFailed(shell(), output_dir, outcome.error);
  if (!outcome.returned) return WorkingDirectoryNotLeft(shell(), outcome.previous_dir, outcome.return_error);
  // A job that cannot be called is no job that ran and found nothing to say.
  if (outcome.step == JobOutcome::Step::not_bound) return JobLibraryNotFound(shell(), outcome.why);
  return shell::kSuccess;
}

void JobForm::ShowRunFailure(shell::Status result) {
  if (result != shell::kSuccess && !shell().ErrorMessage.empty()) boxes_.ShowMessage(JobTitle);
}

void JobForm::TakeModeTitle(std::span<const ModeTitle> modes, int16_t mode) {
  for (const ModeTitle& setup : modes) {
    if (setup.mode != mode) continue;
    JobTitle = setup.title;
    HelpContext = setup.help;
  }
}

bool JobForm::ReadJobDirectories(std::string& input_dir, std::string& output_dir, std::string& program_dir) {
  return ReadDirectory("qlttax", "QLTIN", input_dir) == shell::kSuccess &&
         ReadDirectory("toolkit", "TOOLKITOUT", output_dir) == shell::kSuccess &&
         ReadDirectory("toolkit", "TOOLKITEXE", program_dir) == shell::kSuccess;
}

}  // namespace job_kit
