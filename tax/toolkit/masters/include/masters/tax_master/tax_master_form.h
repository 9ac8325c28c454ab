// The tax master form (frmTaxMaster) without a display: the window of the tax master file jobs,
// load TAX021 (mode 108), update TAX020 (109), report TAX022 (110) and the administration codes
// report TAX025 (113). It holds the job's states (or, in mode 113, the administration code
// entries), keeps them on the job's parameter card, runs the job under its lock files, gives the
// listing its numbered name in TOOLKITOUT and prints it.
//
// As on the product master form, every control's state is published by its name and the view
// hands each user event to the matching entry point. The shell's variables keep their owners'
// names (FormMode, ErrorMessage, MessageStyle, MessageAnswer, ScreenFilling, Display1024x768).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "masters/job_kit/card_store.h"
#include "masters/job_kit/job_exports.h"
#include "masters/job_kit/job_form.h"
#include "masters/job_kit/lock_files.h"
#include "masters/job_kit/state_lists.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/job_thread.h"
#include "shell/main_window_layout.h"
#include "shell/print_report.h"
#include "shell/status.h"

namespace masters {

inline constexpr int16_t kModeTaxLoad = 108;
inline constexpr int16_t kModeTaxUpdate = 109;
inline constexpr int16_t kModeTaxReport = 110;
inline constexpr int16_t kModeAdminCodes = 113;
// LoadJobParameters: the card is missing or unreadable, the form starts from the defaults.
inline constexpr shell::Status kTaxCardDefaults = job_kit::kCardDefaults;

// The record type options of the administration codes group and the report options.
inline constexpr const char* kStateRecord = "obtnStateRec";
inline constexpr const char* kCountyRecord = "obtnCountyRec";
inline constexpr const char* kCityTownRecord = "obtnCity_TownRec";
inline constexpr const char* kByCountyCity = "rbtnAlpha";
inline constexpr const char* kByZipCode = "rbtnZipCodes";
inline constexpr const char* kByState = "rbtnState";
inline constexpr const char* kDupsOnly = "rbtnDupsOnly";
inline constexpr const char* kAllRecords = "rbtnAllrecords";

// What the form works through; each must outlive it.
struct TaxMasterServices {
  job_kit::CardStore& cards;
  job_kit::JobExports& jobs;
  job_kit::RetryClock& clock = job_kit::SystemRetryClock();
  shell::ListingPrinter* printer = nullptr;  // null: the program's default printer
  shell::JobThread& thread = shell::CallerThread();
};

// A drop-down list of the administration codes group: its items, each item's number and the
// item chosen (-1 none).
struct ComboList {
  std::vector<std::string> items;
  std::vector<int> item_data;
  int selected = -1;
  std::string text() const { return selected < 0 ? std::string() : items[static_cast<size_t>(selected)]; }
  void Clear() {
    items.clear();
    item_data.clear();
    selected = -1;
  }
};

class TaxMasterForm final : public job_kit::JobForm {
 public:
  TaxMasterForm(shell::FormHost& host, TaxMasterServices services, platform::HWND owner, platform::HWND results);

  // --- The window's life ---
  void Load();
  void Activate();
  bool QueryUnload();
  void Unload();
  shell::Rect Placement(int screen_width, int screen_height);

  // --- Events ---
  // Buttons, menu items and options by name.
  void Click(std::string_view name);
  void ChooseAdminState(int index);
  void ChooseAdminCode(int index);
  job_kit::StateLists& states() { return states_; }
  void set_results_shown(std::function<void(bool shown)> show) { show_job_box_ = std::move(show); }

  // --- Procedures ---
  shell::Status LoadJobParameters();
  shell::Status SaveJobParameters();
  void SetDefaultParameters();
  // A status when the run ended before its job was called; nothing when the job was started
  // (its end shows what the run has to say).
  std::optional<shell::Status> RunJob();
  shell::Status PrintJobReport(const std::string& path);
  shell::Status LoadAdminStates();
  shell::Status LoadAdminCodeCard();
  shell::Status LoadAdminCodeList();
  int FindAdminCodeEntry(std::string& state_code) const;

  // --- The form's members, beyond JobForm's title, load status and help topic ---
  // The last reload of the administration codes, kept apart from LoadStatus: a reload that
  // failed must not close the form at its next activation.
  shell::Status AdminCodeListStatus = shell::kSuccess;
  std::string LastListingPath;
  char DupsFlag = ' ';
  char PrintSequence = ' ';
  std::vector<std::string> AdminCodeEntries{std::string()};
  ComboList cbxAdminStates, cbxAdminCodes;
  // Load and update centre the state frame across the form.
  bool CentreStates = false;

 private:
  int16_t mode() { return shell().FormMode; }
  void ResetCommand() override;
  void RunCommand() override;
  // What the run does once its job is over, with the locks still held; listing, prefix and
  // generated: the mode's listing, its numbered name and its success text, null for none.
  shell::Status JobEnded(const char* listing, const char* prefix, const char* generated,
                         const job_kit::JobOutcome& outcome, job_kit::RunHold& held, const std::string& output_dir);
  void SaveCommand() override;
  void PrintCommand() override;
  void ChooseRecordType(std::string_view option);
  void ChooseReportOption(std::string_view option);
  // Sets an option of the report groups from the code; its Click runs when it was not set yet.
  void SetReportOption(std::string_view option);
  shell::Status SaveAdminCodeEntry();

  TaxMasterServices services_;
  platform::HWND results_;
  job_kit::StateLists states_;
};

}  // namespace masters
