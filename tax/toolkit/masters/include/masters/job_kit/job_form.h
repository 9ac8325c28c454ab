// What every job form holds alike: its host and owner window, the boxes it shows there, its
// controls by name, its window's life, and the title, load status and help topic of its mode.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "masters/job_kit/form_boxes.h"
#include "shell/form_controls.h"
#include "masters/job_kit/form_life.h"
#include "masters/job_kit/job_runner.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

// A mode of a job form: the title it shows and its help topic.
struct ModeTitle {
  int16_t mode;
  const char* title;
  int16_t help;
};

class JobForm {
 public:
  JobForm(const JobForm&) = delete;
  JobForm& operator=(const JobForm&) = delete;

  // A failed load has shown its message and asks the view to close the window.
  bool close_requested() const { return life_.close_requested(); }
  const shell::FormControls& controls() const { return controls_; }

  std::string JobTitle;
  int32_t LoadStatus = shell::kSuccess;
  int16_t HelpContext = 0;

 protected:
  // owner: the form's window, its boxes and busy pointer; job_box: the control name of the box
  // the job paints into; jobs and thread: the job libraries, and where their jobs are called.
  JobForm(shell::FormHost& host, platform::HWND owner, const char* job_box, JobExports& jobs,
          shell::JobThread& thread)
      : host_(host),
        owner_(owner),
        boxes_(host.state(), owner),
        life_(host.state(), boxes_, JobTitle),
        runner_(jobs, thread),
        job_box_(job_box) {
    controls_.Declare({"btnExit", "btnHelp", "btnReSet", "btnRun", "btnSave", "cmdPrint", "mnuFileOptExit",
        "mnuFileOptReset", "mnuFileOptRun", "mnuFileOptSave", "mnuPrint"});
  }
  ~JobForm() = default;

  shell::ShellState& shell() { return host_.state(); }
  const shell::ShellState& shell() const { return host_.state(); }
  // The form's own commands behind its buttons and menu items.
  virtual void ResetCommand() = 0;
  virtual void RunCommand() = 0;
  virtual void SaveCommand() = 0;
  virtual void PrintCommand() = 0;
  // Reset, Run, Save, Print, Exit and Help by their button or File menu item (help_item: the
  // form's Help menu item); false for any other name.
  bool ClickCommand(std::string_view name, std::string_view help_item);
  // The job's box shown while the job runs, in the controls and through show_job_box_ (the view's).
  void ShowJobBox(bool shown);
  // What became of the job's listing in NameListing.
  enum class Listing { numbered, left, unnamed };
  // The listing of a run that moved it (or tried to). numbered: listing_path is its numbered
  // name. left: every name prefix + N is taken in output_dir; release ran first (the run lets go
  // of its locks) and the user is told where the listing stays. unnamed: the rename failed,
  // listing_path is the name tried and the failure was shown.
  Listing NameListing(const JobOutcome& outcome, const char* prefix, const std::string& output_dir,
                      const std::function<void()>& release, std::string& listing_path);
  // A run whose job was not called, or after which the working directory could not be entered
  // again: the message into ErrorMessage, kFailure; kSuccess for a job that ran.
  shell::Status RunFailure(const JobOutcome& outcome, const std::string& output_dir);
  // A run that failed with a message shows it.
  void ShowRunFailure(shell::Status result);

  // A directory setting of QLTTAX.INI; its message in ErrorMessage when it is not set.
  shell::Status ReadDirectory(const char* section, const char* key, std::string& value);
  // JobTitle and HelpContext of mode's entry; as they were for a mode not in modes.
  void TakeModeTitle(std::span<const ModeTitle> modes, int16_t mode);
  // QLTIN, TOOLKITOUT and TOOLKITEXE; false at the first that is not set.
  bool ReadJobDirectories(std::string& input_dir, std::string& output_dir, std::string& program_dir);

  shell::FormHost& host_;
  platform::HWND owner_;
  FormBoxes boxes_;
  FormLife life_;
  shell::FormControls controls_;
  std::function<void(bool shown)> show_job_box_;
  JobRunner runner_;

 private:
  const char* job_box_;
};

}  // namespace job_kit
