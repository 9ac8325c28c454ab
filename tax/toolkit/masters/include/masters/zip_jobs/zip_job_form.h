// The zip job window (frmPostiva) without a display: the window of the six zip-code data jobs,
// the ZIP master load ZIP010 (kind 115) and update ZIP040 (120), the county load ZIP080 (116),
// and the ZIP code, ZIP range and county directory reports ZIP050, ZIP055 and ZIP070 (117, 118,
// 119). It keeps the job's states and report options on the job's parameter card, runs the job
// under the zip lock files, gives a report's listing its numbered name in TOOLKITOUT and prints it.
//
// Every control's state is published by its name (controls(), and the lists' rows); the view
// hands each user event to the matching entry point and shows the controls again. A choice the
// logic makes itself runs the option's handler as a click would. Boxes go to the owner window;
// the job's progress lines and boxes go to the display box.
//
// The shell's variables keep their owners' names: FormMode (JobKind), ErrorMessage (ErrorText),
// MessageStyle, MessageAnswer (LastAnswer), RecordChanged (ParmsChanged), LoadingControls
// (Loading), Display1024x768 (ScreenIs1024), StateTable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "masters/job_kit/job_exports.h"
#include "masters/job_kit/job_form.h"
#include "masters/job_kit/lock_files.h"
#include "masters/job_kit/selection_lists.h"
#include "masters/zip_jobs/zip_cards.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/job_thread.h"
#include "shell/main_window_layout.h"
#include "shell/print_report.h"
#include "shell/status.h"

namespace masters {

inline constexpr int16_t kZipMasterLoad = 115;
inline constexpr int16_t kZipCountyLoad = 116;
inline constexpr int16_t kZipCodeReport = 117;
inline constexpr int16_t kZipRangeReport = 118;
inline constexpr int16_t kZipCountyReport = 119;
inline constexpr int16_t kZipMasterUpdate = 120;

// ReadZipParms and RunZipJob: a required input file is missing.
inline constexpr shell::Status kZipInputMissing = 1001;
// ReadZipParms: the card is missing or unreadable, the window starts from the defaults.
inline constexpr shell::Status kZipCardDefaults = job_kit::kCardDefaults;

// Option buttons of the report frame.
inline constexpr const char* kZipSequence = "obtnZipSeq";
inline constexpr const char* kCityTownSequence = "obtnCityTown";
inline constexpr const char* kPartOfCity = "obtnPartOfCity";
inline constexpr const char* kSuppressPartOfCity = "obtnSuppressPartCity";

// What the window works through; each must outlive it.
struct ZipJobServices {
  ZipCardStore& cards;
  job_kit::JobExports& jobs;
  job_kit::RetryClock& clock = job_kit::SystemRetryClock();
  shell::ListingPrinter* printer = nullptr;  // null: the program's default printer
  shell::JobThread& thread = shell::CallerThread();
};

class ZipJobForm final : public job_kit::JobForm {
 public:
  // owner: the window (its boxes and busy pointer); display: the box the job paints into.
  ZipJobForm(shell::FormHost& host, ZipJobServices services, platform::HWND owner, platform::HWND display);

  // --- The window's life ---
  void Load();
  // A failed start-up shows its message and asks to close (close_requested()); a missing or
  // unreadable card shows its warning, at the first activation only.
  void Activate();
  // Before the window closes; false keeps it open.
  bool QueryUnload();
  void Unload();
  shell::Rect Placement(int screen_width, int screen_height) const;
  // Kinds 115, 118 and 120 centre the state frame across the window.
  bool StateFrameCentred() const;

  // --- Events ---
  // Buttons, menu items and option buttons by name, as the user clicks them.
  void Click(std::string_view name);
  job_kit::SelectionLists& states() { return states_; }
  // The view shows the display box while a job runs.
  void set_display_shown(std::function<void(bool shown)> show) { show_job_box_ = std::move(show); }

  // --- Procedures ---
  shell::Status ReadZipParms();
  void SetDefaultZipParms();
  shell::Status SaveZipParms();
  // A status when the run ended before its job was called; nothing when the job was started
  // (its end shows what the run has to say).
  std::optional<shell::Status> RunZipJob();
  shell::Status PrintListing(const std::string& path);
  // An option chosen by the logic: set, and its handler run, when it was not chosen yet.
  void ChooseOption(std::string_view option);

  // --- The window's members, beyond JobForm's title, load status and help topic ---
  int16_t StateFieldLength = 0;
  std::string StateCodesText;
  char InclExclCode = 'I';
  char ReportSeqCode = 'A';
  char PrintOptionCode = 'N';
  std::string ListingPath;

 private:
  int16_t kind() const { return shell().FormMode; }
  bool CardKind() const;
  bool SetUpKind(const std::string& zip_directory);
  shell::Status CardError(int number);
  void RunOptionHandler(std::string_view option);
  void ExcludeChosen();
  void MarkSettingsChanged();
  void OfferReset();
  void ResetCommand() override;
  void RunCommand() override;
  // What the run does once its job is over, with the locks still held; listing: the kind has one,
  // prefix its numbered name; report: a report kind.
  shell::Status JobEnded(bool listing, const char* prefix, bool report, const job_kit::JobOutcome& outcome,
                         job_kit::RunHold& held, const std::string& output_dir);
  void SaveCommand() override;
  void PrintCommand() override;

  ZipJobServices services_;
  platform::HWND display_;
  job_kit::SelectionLists states_;
};

}  // namespace masters
