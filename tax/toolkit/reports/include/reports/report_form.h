// The report form (frmReports) without a display: one window for four reports, chosen by
// CurrentScreen when it loads: the transaction audit report (111, TAX030, card parm030), the
// detail audit report (126, TAX032, card parm032), the jurisdiction code report (114, TAX911)
// and the reason code report (112, TAX931). For the two audit reports it shows the stored
// parameters, lets the options, the date range and the states be edited under their rules, and
// writes the card when the user closes with Yes.
//
// Every control's state is published by its name (controls(); a text box's Text is its caption),
// the state lists by their rows. The view hands each user event to the matching entry point and
// shows the controls again. A change made by code runs the control's click handler as a user's
// click does; the handlers do nothing while LoadingControls is set, except where the report's
// rules say otherwise. Boxes go to the owner window with the title "Reports".
//
// The shell's variables keep their owners' names: FormMode (CurrentScreen), ErrorMessage,
// MessageStyle, MessageAnswer, RecordChanged, LoadingControls, Display1024x768 and StateTable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "masters/job_kit/form_boxes.h"
#include "shell/form_controls.h"
#include "platform/window.h"
#include "reports/report_form_cards.h"
#include "reports/report_form_parameters.h"
#include "reports/report_form_states.h"
#include "shell/form_host.h"
#include "shell/main_window_layout.h"
#include "shell/print_report.h"
#include "shell/status.h"

namespace reports {

inline constexpr const char* kReportsTitle = "Reports";
inline constexpr int16_t kTransactionAuditReport = 111;
inline constexpr int16_t kReasonCodeReport = 112;
inline constexpr int16_t kJurisdictionCodeReport = 114;
inline constexpr int16_t kDetailAuditReport = 126;
// The audit report's stored parameters are missing or unreadable: the defaults are used.
inline constexpr shell::Status kParametersDefaulted = 1002;
inline constexpr int kTwipsPerScreenPixel = 15;

// What the form works through; each must outlive it.
struct ReportFormServices {
  ReportCardStore& cards;
  shell::ListingPrinter* printer = nullptr;  // null: the program's default printer
};

class ReportForm {
 public:
  ReportForm(shell::FormHost& host, ReportFormServices services, platform::HWND owner);

  // --- The form's life ---
  // Load, sized for a screen of these twips.
  void Load(int screen_width, int screen_height);
  // The first activation shows a failed load: 1002 keeps the form with the defaults, any other
  // failure asks to close (close_requested()).
  void Activate();
  // Before the form closes; false keeps it open.
  bool QueryUnload();
  void Unload();
  bool close_requested() const { return close_requested_; }

  // --- Events ---
  // A click on a button, option or check box by name; an option already chosen changes nothing.
  void Click(std::string_view name);
  // A key typed into a date box; false: discarded with a beep.
  bool KeyPress(std::string_view box, int key);
  // A date box's text as the user left it after a key.
  void Change(std::string_view box, const std::string& text);
  void LostFocus(std::string_view box);
  // A mouse press on a row moves the focus to the list's vertical bar.
  void RowMouseDown(job_kit::StateList list);
  ReportStateLists& states() { return states_; }
  const ReportStateLists& states() const { return states_; }
  const shell::FormControls& controls() const { return controls_; }

  // --- Procedures ---
  shell::Status ReadReportParms();
  shell::Status WriteReportParms();
  void SetDefaultParms();
  void InitReportParms();
  void EnableDateRange(bool enabled);
  shell::Status PrintReportFile(const std::string& path);

  // --- Public procedures of the form, for its dialogs; each gives 0 ---
  int16_t SetCompanyID(std::string_view company);
  int16_t GetCompanyID(std::string& company) const;
  int16_t GetRptParms(std::string& second, std::string& third) const;
  int16_t SetReptParm(std::string_view invoice, char reason, std::string_view location, std::string_view user_code,
                      std::string_view product_code, std::string_view customer);

  // --- For the form's commands and its runner (report_commands.h) ---
  void SetEnabled(std::string_view control, bool enabled) { controls_[control].enabled = enabled; }

  // --- The form's members ---
  shell::Status LoadStatus = shell::kSuccess;
  std::string ReportFileName;
  ReportParameters Parameters;
  char InclExclFlag = 'I';
  int16_t HelpContext = 0;
  shell::Rect Placement;  // the form's place on the screen, in twips
  std::string Focus;      // the control that holds the focus
  int Beeps = 0;          // keys refused

 private:
  shell::ShellState& shell() { return host_.state(); }
  int16_t kind() { return shell().CurrentScreen; }
  bool AuditReport() { return kind() == kTransactionAuditReport || kind() == kDetailAuditReport; }

  void LoadCodeReport(const char* title, int16_t help, const char* input_file);
  void LayOut(int screen_width, int screen_height);
  shell::Status RuntimeError(int number, const std::string& more);
  void ShowStoredValues();

  // Code changes that run the click handlers.
  void ChooseOption(std::string_view option);
  void SetCheck(std::string_view box, bool checked);
  void SetText(std::string_view box, const std::string& text);
  bool Chosen(std::string_view option) const { return controls_.set(option); }
  bool Checked(std::string_view box) const { return controls_.set(box); }

  // The handlers.
  void OptionClicked(std::string_view option);
  void CheckClicked(std::string_view box);
  void SetRecordChanged();
  void ChooseInclude();
  void ChooseExclude();
  void ChooseSelectedStates();
  void Inform(const std::string& text);

  // Saving's checks: false with the message and the focus set.
  bool CheckDate(bool from);
  bool CompareDates();
  shell::Status Refuse(const std::string& text, const char* focus);
  shell::Status Saved();

  shell::FormHost& host_;
  ReportFormServices services_;
  platform::HWND owner_;
  std::string title_ = kReportsTitle;
  job_kit::FormBoxes boxes_;
  shell::FormControls controls_;
  ReportStateLists states_;
  bool activated_ = false;
  bool close_requested_ = false;
};

}  // namespace reports
