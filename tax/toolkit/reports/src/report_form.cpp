// The report form's load, activation, closing and unload.
#include "reports/report_form.h"

#include <cmath>

#include "shell/env_variable.h"
#include "shell/state_codes.h"
#include "shell/text_file.h"

namespace reports {
namespace {

// Designed left edge and its factor on a 1024 by 768 screen: 120 twips with 1.1 becomes 132, and
// 4950 with 1.5 becomes 7425.
struct FrameLeft {
  const char* frame;
  int left;      // twips, as designed
  double scale;  // on a 1024 by 768 screen
};

// In the order the larger screen moves them. The parameters stand in one column beside the states.
constexpr FrameLeft kFrames[] = {
    {"fraDateType", 4950, 1.5},    {"fraDateRange", 4950, 1.5}, {"fraDetail", 4950, 1.5},     {"fraTaxType", 4950, 1.5},
    {"fraSelectStates", 120, 1.1}, {"fraMisc", 4950, 1.5},      {"fraSummaryType", 4950, 1.1},
};

constexpr const char* kDesignCaption = "Toolkit Reports";

}  // namespace

// Hands states_ the form's own controls_, boxes_, title_ and Focus, so the state lists and the
// form work on one set of controls. Members are built in the order the class declares them,
// whatever the order here, so states_ has to be declared after those it is given.
ReportForm::ReportForm(shell::FormHost& host, ReportFormServices services, platform::HWND owner)
    : host_(host),
      services_(services),
      owner_(owner),
      boxes_(host.state(), owner),
      states_(host.state(), controls_, boxes_, title_, Focus) {
  controls_.Declare({"btnAddStates", "btnExit", "btnHelp", "btnNext", "btnReSet", "btnRemoveStates", "btnRun",
      "btnSave", "btnShowCompID", "chkCompPrint", "chkConUse", "chkDivSummary", "chkIncludeCompanyID",
      "chkRentalTax", "chkRound", "chkSalesUseTax", "chkService", "chkUseTax", "cmdPrint", "fraDateRange",
      "fraDateType", "fraDetail", "fraMisc", "fraSelectStates", "fraSummaryType", "fraTaxAudit", "fraTaxType",
      "frmReports", "lblDisplayMessage", "lblWhatsGoinOn", "mnuFileOptExit", "mnuFileOptReset",
      "mnuFileOptRun", "mnuFileOptSave", "mnuHelpOptTopics", "mnuPrint", "obtnAllDates", "obtnCitySummary",
      "obtnCustLoc", "obtnCustomer", "obtnDetail", "obtnExcludeStates", "obtnExtraDetail",
      "obtnFiscAndTransDate", "obtnFiscalDate", "obtnInvoiceDate", "obtnInvoiceSummary", "obtnLocation",
      "obtnNone", "obtnTransDate", "obtnTransWithDate", "pbxReportsToolBar", "tbxFromDay", "tbxFromMonth",
      "tbxFromYear", "tbxToDay", "tbxToMonth", "tbxToYear", "vscrlSelectStates", "vscrlSelectedStates"});
  controls_["frmReports"].caption = kDesignCaption;
  for (const char* name : {"pbxReportsToolBar", "fraTaxAudit", "btnReSet", "btnRun", "btnSave", "cmdPrint", "btnHelp",
                           "btnExit", "mnuFileOptReset", "mnuFileOptRun", "mnuPrint", "mnuFileOptSave",
                           "mnuFileOptExit", "fraSummaryType", "fraDetail", "chkCompPrint", "chkRound",
                           "btnShowCompID", "btnAddStates", "btnRemoveStates", "obtnExcludeStates"}) {
    controls_[name];
  }
  // Hidden until a report needs them: Load shows btnNext for the detail audit, and LoadCodeReport
  // shows lblWhatsGoinOn.
  for (const char* name : {"btnNext", "lblWhatsGoinOn", "lblDisplayMessage"}) controls_[name].visible = false;
  for (const char* name : {"btnShowCompID", "btnAddStates", "btnRemoveStates"}) controls_[name].enabled = false;
  controls_["lblDisplayMessage"].caption = "Generating Jurisdiction Code Report";
  // LayOut multiplies whatever left a frame has, so the designed positions must be in place before
  // Load runs.
  for (const FrameLeft& frame : kFrames) controls_[frame.frame].left = frame.left;
  for (const char* date : {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"})
    controls_[date];
}

// Places the form and its frames. On a 1024 by 768 display the form takes 83% of the width and 75%
// of the height and is centred across: a screen of 15360 by 11520 gives 12749 by 8640 with left
// 1305. On other displays it fills the screen and the frames stay as designed.
void ReportForm::LayOut(int screen_width, int screen_height) {
  if (shell().Display1024x768) {
    Placement.width = static_cast<int>(std::lround(0.83 * screen_width));
    Placement.height = static_cast<int>(std::lround(0.75 * screen_height));
    // The factor applies to the current left, not to the table's value, so a second call would
    // scale again: 4950, 7425, 11138.
    for (const FrameLeft& frame : kFrames)
      controls_[frame.frame].left = static_cast<int>(std::lround(controls_[frame.frame].left * frame.scale));
    Placement.left = (screen_width - Placement.width) / 2;
  } else {
    Placement = {0, 0, screen_width, screen_height};
  }
  Placement.top = 0;
}

// Prepares the form for the chosen report and leaves the outcome in LoadStatus. Nothing is shown
// to the user here; Activate reports a failure later, from the message and style left in the
// shell.
void ReportForm::Load(int screen_width, int screen_height) {
  LoadStatus = shell::kSuccess;
  // While this is set, most click and change handlers return early, so filling the controls is not
  // taken for the user's edits.
  shell().LoadingControls = true;
  shell().MessageStyle = shell::kStyleCritical;
  LayOut(screen_width, screen_height);
  controls_.Enable({"btnSave", "mnuFileOptSave", "cmdPrint", "mnuPrint"}, false);

  switch (kind()) {
    case kTransactionAuditReport:
      controls_["frmReports"].caption = "Transaction Audit Report";
      controls_["fraTaxAudit"].visible = true;
      controls_["btnNext"].visible = false;
      controls_.Enable({"chkCompPrint", "chkRound"}, true);
      HelpContext = 27;
      break;
    case kDetailAuditReport:
      controls_["frmReports"].caption = "Detail Audit Report";
      controls_["fraTaxAudit"].visible = true;
      // The detail card has no place for compressed print, rounding, summary type or detail level,
      // so their controls are disabled or hidden for this report.
      controls_.Enable({"chkCompPrint", "chkRound"}, false);
      controls_["btnNext"].visible = true;
      controls_["fraSummaryType"].visible = false;
      controls_["fraDetail"].visible = false;
      break;
    case kJurisdictionCodeReport:
      LoadCodeReport("Jurisdiction Code Report", 17, "/taxjurcd");
      break;
    case kReasonCodeReport:
      LoadCodeReport("Reason Code Report", 18, "/taxsrcpd");
      break;
    default:
      break;
  }

  // The order matters: the state codes come first, then the lists built on them, then the
  // defaults, and last the stored card, which overrides the defaults. If the codes do not load,
  // the rest is skipped and Activate closes the form.
  if (AuditReport()) {
    LoadStatus = shell::LoadStateCodes(shell(), "taxstapd");
    if (LoadStatus == shell::kSuccess) {
      states_.Start();
      states_.DisplayAvailableStates(0);
      SetDefaultParms();
      LoadStatus = ReadReportParms();
    }
  }
  // ChooseInclude and ChooseExclude set RecordChanged even during a load. Without this reset,
  // closing an untouched form would ask whether to save.
  shell().RecordChanged = false;
  shell().LoadingControls = false;
}

// Sets up a report that has no parameters to edit: the parameter frame, Save and Reset go away,
// and the one thing checked is that the input file exists. LoadStatus keeps the success set by
// Load unless the directory setting or the file is not found.
void ReportForm::LoadCodeReport(const char* title, int16_t help, const char* input_file) {
  controls_["frmReports"].caption = title;
  controls_["lblWhatsGoinOn"].caption = title;
  controls_["lblWhatsGoinOn"].visible = true;
  controls_["fraTaxAudit"].visible = false;
  for (const char* name : {"btnReSet", "mnuFileOptReset", "btnSave", "mnuFileOptSave"}) {
    controls_[name].enabled = false;
    controls_[name].visible = false;
  }
  // The toolbar closes its gaps.
  controls_["btnRun"].left = 100;
  // Each button stands 1100 to the right of the one before: 100, 1200, 2300.
  controls_["cmdPrint"].left = 1200;
  controls_["btnHelp"].left = 2300;
  HelpContext = help;

  std::string directory;
  if (shell::GetEnvVariable(shell(), "qlttax", "QLTIN", directory, "QLTTAX.INI") != shell::kSuccess) {
    LoadStatus = shell::kNotFoundOrEmpty;
    return;
  }
  // Joined as the setting stands: the setting names the directory without its last separator.
  const std::string path = directory + input_file;
  if (!shell::IsRegularFile(path)) {
    shell().ErrorMessage = std::string("Unable to open required input file:") + shell::kCrLf + path;
    LoadStatus = shell::kNotFoundOrEmpty;
  }
}

void ReportForm::Activate() {
  // Only the first activation reports the load: later ones would show it again and wipe what
  // the user chose since.
  if (activated_) return;
  // Set before the message is shown, so an activation that arrives while it is open returns at
  // once.
  activated_ = true;
  if (LoadStatus == shell::kSuccess) return;
  boxes_.ShowMessage(title_);
  // Defaulted parameters are no reason to close: the form stays open with its defaults. Any other
  // status that is not success asks for the form to be closed.
  if (LoadStatus == kParametersDefaulted) return InitReportParms();
  close_requested_ = true;
}

// Tells whether the form may close. Cancel keeps it open, No closes it without writing, and Yes
// closes it unless the write returns kFailure, in which case the write's message is shown and the
// changes stay on the form.
bool ReportForm::QueryUnload() {
  if (!shell().RecordChanged) return true;
  shell().ErrorMessage =
      std::string("The current record has changed.") + shell::kCrLf + "Save changes before exiting application ?";
  shell().MessageStyle = job_kit::kStyleYesNoCancelQuestion;
  const int answer = boxes_.ShowMessage(title_);
  if (answer == platform::IDCANCEL) return false;
  if (answer == platform::IDYES && WriteReportParms() == shell::kFailure) {
    boxes_.ShowMessage(title_);
    return false;
  }
  return true;
}

void ReportForm::Unload() {
  // The flag lives in the shell's state rather than in the form, so it is cleared here and not
  // left set after the form has gone.
  shell().RecordChanged = false;
  states_.SelectedStates.clear();
  host_.ShowMainPictures();
  shell().CurrentScreen = shell::kModeMainWindow;
}

}  // namespace reports
