// The product master form (frmProductMaster) without a display: the window of the product
// taxability file jobs, load TAX006 (mode 105), update TAX007 (106) and report TAX008 (107). It
// holds the job's products and states, keeps them on the job's parameter card, runs the job under
// its lock files, gives the listing its numbered name in TOOLKITOUT and prints it.
//
// Every control's state is published by its name (controls(), and the lists' rows); the view
// hands each user event to the matching entry point and shows the controls again. Boxes go to the
// owner window; the job's progress lines and boxes go to the results box.
//
// The shell's variables keep their owners' names: FormMode (JobMode), ErrorMessage (MsgText),
// MessageStyle (MsgStyle), MessageAnswer (MsgAnswer), LoadingControls (ScreenFilling),
// Display1024x768 (LargeDisplay), StateTable and ProductTable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "masters/job_kit/card_store.h"
#include "masters/job_kit/job_exports.h"
#include "masters/job_kit/job_form.h"
#include "masters/job_kit/lock_files.h"
#include "masters/job_kit/product_list.h"
#include "masters/job_kit/product_selection.h"
#include "masters/job_kit/state_lists.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/job_thread.h"
#include "shell/main_window_layout.h"
#include "shell/print_report.h"
#include "shell/status.h"

namespace masters {

inline constexpr int16_t kModeProductLoad = 105;
inline constexpr int16_t kModeProductUpdate = 106;
inline constexpr int16_t kModeProductReport = 107;
// LoadJobParameters: the card is missing or unreadable, the form starts from the defaults.
inline constexpr shell::Status kCardDefaults = job_kit::kCardDefaults;

// What the form works through; each must outlive it.
struct ProductMasterServices {
  job_kit::CardStore& cards;
  job_kit::JobExports& jobs;
  job_kit::RetryClock& clock = job_kit::SystemRetryClock();
  shell::ListingPrinter* printer = nullptr;  // null: the program's default printer
  shell::JobThread& thread = shell::CallerThread();
};

class ProductMasterForm final : public job_kit::JobForm {
 public:
  // owner: the form's window (its boxes and busy pointer); results: the results box the job
  // paints into.
  ProductMasterForm(shell::FormHost& host, ProductMasterServices services, platform::HWND owner,
                    platform::HWND results);

  // --- The window's life ---
  void Load();
  // A failed load shows its message and asks to close (close_requested()); an unreadable card
  // shows its message and starts from the defaults, once.
  void Activate();
  // Before the window closes; false keeps it open.
  bool QueryUnload();
  void Unload();
  shell::Rect Placement(int screen_width, int screen_height);

  // --- Events ---
  // Buttons, menu items and options by name.
  void Click(std::string_view name);
  job_kit::StateLists& states() { return states_; }
  job_kit::ProductList& products() { return products_; }
  job_kit::ProductSelection& selection() { return selection_; }
  // The view shows the results box while a job runs.
  void set_results_shown(std::function<void(bool shown)> show) { show_job_box_ = std::move(show); }

  // --- Procedures ---
  void ResetToDefaults();
  shell::Status LoadJobParameters();
  shell::Status SaveJobParameters();
  void SetDefaultParameters(int16_t part);
  // A status when the run ended before its job was called; nothing when the job was started
  // (its end shows what the run has to say).
  std::optional<shell::Status> RunJob();
  shell::Status PrintJobReport(const std::string& path);

  // --- The form's members, beyond JobForm's title, load status and help topic ---
  std::string LastListingPath;
  char AllProductsFlag = 0;
  char RangeFlag = 0;

 private:
  int16_t mode() { return shell().FormMode; }
  void ResetCommand() override;
  void RunCommand() override;
  void SaveCommand() override;
  void PrintCommand() override;
  // What the run does once its job is over, with the locks still held; listing and prefix: the
  // mode's listing and its numbered name, null for none.
  shell::Status JobEnded(const char* listing, const char* prefix, const job_kit::JobOutcome& outcome,
                         job_kit::RunHold& held, const std::string& output_dir);
  // The end of a run whose job gave 0: the toolkit library's error text, unless it has none.
  shell::Status JobResultZero();
  // Takes a lock file with the mode's reaction; false when the run or save is to end.
  bool TakeLock(job_kit::JobLocks& locks, const std::string& path, bool question, const std::string& warning,
                shell::Status& result);
  shell::Status RuntimeError(int number, const std::string& more = "");

  ProductMasterServices services_;
  platform::HWND results_;
  job_kit::StateLists states_;
  job_kit::ProductList products_;
  job_kit::ProductSelection selection_;
};

}  // namespace masters
