/*
 * Routes the clicks of a report form by control name to the handlers here, to the report runner
 * or, for a name it does not know, to the form itself. The three button handlers return at once
 * while SuppressEvents is up. They work on the form through the same link that the runner holds,
 * and the two dialogs are given that link as well.
 */
#include "reports/report_commands.h"

namespace reports {

std::string ReportFormAdapter::GetCompanyID() {
  std::string company;
  form_.GetCompanyID(company);
  return company;
}

void ReportFormAdapter::ClearIncludeCompanyID() {
  // Value := 0 runs the box's Click only when it changes the value.
  if (form_.controls().set("chkIncludeCompanyID")) form_.Click("chkIncludeCompanyID");
}

ReportCommands::ReportCommands(shell::ShellState& state, ReportForm& form, ReportFormLink& link,
                               ReportRunnerServices services, platform::HWND form_window, platform::HWND junk_window,
                               ReportDialogs dialogs, NexbaseSource nexbase)
    : state_(state),
      form_(form),
      link_(link),
      runner_(state, link, services, form_window, junk_window),
      form_window_(form_window),
      dialogs_(std::move(dialogs)),
      nexbase_(nexbase) {}

void ReportCommands::Click(std::string_view name) {
  if (name == "btnReSet" || name == "mnuFileOptReset") return btnReSet_Click();
  if (name == "btnRun" || name == "mnuFileOptRun") {
    runner_.btnRun_Click();
    // The runner keeps its own file name, so it is copied to the form after each run.
    form_.ReportFileName = runner_.ReportFileName;
    return;
  }
  if (name == "btnSave" || name == "mnuFileOptSave") return runner_.btnSave_Click();
  if (name == "cmdPrint" || name == "mnuPrint") return runner_.cmdPrint_Click();
  if (name == "btnNext") return btnNext_Click();
  if (name == "btnShowCompID") return btnShowCompID_Click();
  if (name == "mnuHelpOptAbout") {
    if (dialogs_.show_about) dialogs_.show_about();
    return;
  }
  form_.Click(name);
}

void ReportCommands::btnReSet_Click() {
  if (state_.SuppressEvents) return;
  // The same words whichever audit report the form serves.
  state_.ErrorMessage = std::string("This will set the Transaction Audit Report parameter to its default value.") +
                        shell::kCrLf + "Do you want to continue ?";
  state_.MessageStyle = shell::kStyleYesNoQuestion;
  state_.MessageAnswer = platform::message_box(form_window_, state_.ErrorMessage, kReportsTitle,
                                               static_cast<uint16_t>(state_.MessageStyle));
  // Any answer but Yes leaves the parameters and buttons as they were.
  if (state_.MessageAnswer != platform::IDYES) return;
  // The defaults count as an unsaved change: Save is turned on, while printing and the Run menu
  // entry are turned off.
  state_.RecordChanged = true;
  link_.SetDefaultParms();
  link_.EnableStateLists(0, false);
  link_.SetEnabled("btnSave", true);
  link_.SetEnabled("cmdPrint", false);
  link_.SetEnabled("mnuPrint", false);
  link_.SetEnabled("mnuFileOptSave", true);
  link_.SetEnabled("mnuFileOptRun", false);
}

void ReportCommands::btnNext_Click() {
  if (state_.SuppressEvents) return;
  // The dialog is a local object, so show_parm032 must be finished with it by the time it returns.
  Parm032Dialog dialog(state_, link_, form_window_, nexbase_);
  dialog.Form_Load(dialogs_.screen_width, dialogs_.screen_height);
  if (dialogs_.show_parm032) dialogs_.show_parm032(dialog);
}

void ReportCommands::btnShowCompID_Click() {
  if (state_.SuppressEvents) return;
  CompanyPicker picker(state_, link_, form_window_, nexbase_);
  // The picker is loaded before it is shown; with no show_company_picker set it is loaded and
  // dropped unseen.
  picker.Form_Load(dialogs_.screen_width, dialogs_.screen_height);
  if (dialogs_.show_company_picker) dialogs_.show_company_picker(picker);
}

}  // namespace reports
