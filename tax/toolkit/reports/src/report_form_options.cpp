// The report form's options, check boxes and date boxes: what a click or a key does, and the
// changes code makes to them, which run the same handlers.
#include <algorithm>
#include <cctype>
#include <vector>

#include "reports/report_form.h"
#include "shell/help_topics.h"

namespace reports {
namespace {

using Group = std::vector<std::string_view>;

// Within a group, choosing one option clears the others. OptionClicked refers to the date options
// by their index 2, so a group inserted before them would break that test.
const Group kOptionGroups[] = {
    {"obtnNone", "obtnCustLoc", "obtnLocation", "obtnCustomer"},
    {"obtnDetail", "obtnExtraDetail", "obtnInvoiceSummary", "obtnCitySummary"},
    {"obtnAllDates", "obtnInvoiceDate", "obtnTransDate", "obtnTransWithDate", "obtnFiscalDate", "obtnFiscAndTransDate"},
    {job_kit::kAllStates, job_kit::kSelectStates},
    {job_kit::kIncludeStates, job_kit::kExcludeStates},
};

constexpr std::string_view kCheckBoxes[] = {"chkSalesUseTax", "chkUseTax",     "chkRentalTax", "chkConUse",
                                            "chkService",     "chkRound",      "chkCompPrint", "chkDivSummary",
                                            "chkIncludeCompanyID"};

// The options that exclude city summary. obtnNone is left out because it is the one that goes with
// it.
constexpr std::string_view kSummaryTypes[] = {"obtnCustLoc", "obtnLocation", "obtnCustomer"};

struct DateBox {
  std::string_view name;
  size_t most;            // MaxLength
  std::string_view next;  // where a full box moves the focus
};

// The boxes in typing order. The last year has no successor, so the focus stays there.
constexpr DateBox kDateBoxes[] = {
    {"tbxFromMonth", 2, "tbxFromDay"}, {"tbxFromDay", 2, "tbxFromYear"}, {"tbxFromYear", 4, "tbxToMonth"},
    {"tbxToMonth", 2, "tbxToDay"},     {"tbxToDay", 2, "tbxToYear"},     {"tbxToYear", 4, ""},
};

constexpr int kBackspace = 8;

// Returns the table's own entry, so callers can compare addresses to learn which group it is; null
// means the name is not an option.
const Group* GroupOf(std::string_view option) {
  for (const Group& group : kOptionGroups)
    if (std::find(group.begin(), group.end(), option) != group.end()) return &group;
  return nullptr;
}

bool IsCheckBox(std::string_view name) {
  return std::find(std::begin(kCheckBoxes), std::end(kCheckBoxes), name) != std::end(kCheckBoxes);
}

const DateBox* DateBoxOf(std::string_view name) {
  for (const DateBox& box : kDateBoxes)
    if (box.name == name) return &box;
  return nullptr;
}

}  // namespace

// Options and check boxes are found through the tables above, so a new one reacts to clicks only
// once it is listed there. Exit just records the request to close.
void ReportForm::Click(std::string_view name) {
  if (GroupOf(name) != nullptr) return ChooseOption(name);
  if (IsCheckBox(name)) return SetCheck(name, !Checked(name));
  if (name == "btnAddStates") return states_.AddStates();
  if (name == "btnRemoveStates") return states_.RemoveStates();
  if (name == "btnExit" || name == "mnuFileOptExit") {
    close_requested_ = true;
    return;
  }
  if (name == "btnHelp" || name == "mnuHelpOptTopics") return shell::ShowHelpTopics(shell());
}

// The option must belong to a group, since the result of GroupOf is used unchecked. An option
// already chosen runs no handler, which also ends the recursion when handlers choose further
// options. The values are set before the handler runs, so it sees the new choice.
void ReportForm::ChooseOption(std::string_view option) {
  if (Chosen(option)) return;
  for (std::string_view other : *GroupOf(option)) controls_[other].value = 0;
  controls_[option].value = 1;
  OptionClicked(option);
}

// Runs the handler only on a real change, so setting a box to the state it has does not mark the
// record changed.
void ReportForm::SetCheck(std::string_view box, bool checked) {
  if (Checked(box) == checked) return;
  controls_[box].value = checked ? 1 : 0;
  CheckClicked(box);
}

// Moves the form to its unsaved state: Save and Reset become available, while printing and the
// menu's Run are disabled. Does nothing during a load.
void ReportForm::SetRecordChanged() {
  if (shell().LoadingControls) return;
  shell().RecordChanged = true;
  controls_["btnSave"].enabled = true;
  controls_["cmdPrint"].enabled = false;
  controls_["mnuPrint"].enabled = false;
  controls_["mnuFileOptSave"].enabled = true;
  controls_["mnuFileOptRun"].enabled = false;
  controls_["btnReSet"].enabled = true;
  controls_["mnuFileOptReset"].enabled = true;
}

void ReportForm::Inform(const std::string& text) {
  shell().MessageStyle = shell::kStyleInformation;
  shell().ErrorMessage = text;
  boxes_.ShowMessage(title_);
}

// Returns early during a load, so ShowStoredValues has to set btnShowCompID itself.
void ReportForm::CheckClicked(std::string_view box) {
  if (shell().LoadingControls) return;
  if (box == "chkIncludeCompanyID") controls_["btnShowCompID"].enabled = Checked(box);
  SetRecordChanged();
}

// Applies what follows from a newly chosen option. When a summary type and city summary meet, the
// newer click wins: choosing obtnCustomer while obtnCitySummary stands gives a message and moves
// the detail group to obtnInvoiceSummary.
void ReportForm::OptionClicked(std::string_view option) {
  // Include and Exclude act also while the form is being filled.
  if (option == job_kit::kIncludeStates) return ChooseInclude();
  if (option == job_kit::kExcludeStates) return ChooseExclude();
  if (shell().LoadingControls) return;
  if (option == job_kit::kSelectStates) return ChooseSelectedStates();
  SetRecordChanged();
  if (std::find(std::begin(kSummaryTypes), std::end(kSummaryTypes), option) != std::end(kSummaryTypes)) {
    if (Chosen("obtnCitySummary")) {
      Inform("City summary can not be specified when a summary type is selected.");
      ChooseOption("obtnInvoiceSummary");
    }
  } else if (option == "obtnCitySummary") {
    if (std::any_of(std::begin(kSummaryTypes), std::end(kSummaryTypes), [this](std::string_view o) { return Chosen(o); })) {
      Inform("Summary types can not be specified when city summary is selected.");
      ChooseOption("obtnNone");
    }
  } else if (option == job_kit::kAllStates) {
    // All states leaves nothing to pick, so the selection is emptied and the lists, the Add button
    // and Exclude are disabled.
    states_.ShowAvailableStates();
    states_.ClearSelectedStates();
    states_.EnableStateLists(2, false);
    controls_["btnAddStates"].enabled = false;
    controls_[job_kit::kExcludeStates].enabled = false;
  } else if (option == "obtnAllDates") {
    EnableDateRange(false);
  } else if (GroupOf(option) == &kOptionGroups[2]) {
    EnableDateRange(true);
  }
}

// Starts the user with an empty selection. It does not run during a load, so states restored from
// the card are kept.
void ReportForm::ChooseSelectedStates() {
  SetRecordChanged();
  states_.ShowAvailableStates();
  states_.ClearSelectedStates();
  states_.EnableStateLists(2, true);
  controls_[job_kit::kExcludeStates].enabled = true;
}

void ReportForm::ChooseInclude() {
  InclExclFlag = 'I';
  controls_.Enable({job_kit::kAllStates, job_kit::kExcludeStates}, true);
  // Set directly, because SetRecordChanged does nothing during a load and this handler also runs
  // then. Load clears the flag at its end.
  shell().RecordChanged = true;
  controls_["mnuFileOptRun"].enabled = false;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
}

// Refuses when the included states have reached the limit, and goes back to Include, whose handler
// sets the flag to I. Otherwise Exclude implies a list of selected states, so All states is
// disabled.
void ReportForm::ChooseExclude() {
  if (states_.IncludedStateCount >= kMaxIncludedStates) {
    Inform(std::string("You can not exclude all states.") + shell::kCrLf +
           "Remove at least one state from the selected list" + shell::kCrLf + "then select the exclude option.");
    return ChooseOption(job_kit::kIncludeStates);
  }
  InclExclFlag = 'E';
  controls_[job_kit::kAllStates].enabled = false;
  controls_[job_kit::kSelectStates].enabled = true;
  // If All states was chosen until now, this empties the selection through ChooseSelectedStates,
  // except during a load. If Select stands already, nothing runs and the selected states remain.
  ChooseOption(job_kit::kSelectStates);
  shell().RecordChanged = true;
  controls_["mnuFileOptRun"].enabled = false;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
}

// Empties the six boxes whether they are being opened or closed, so dates to be shown must be
// filled in after this call.
void ReportForm::EnableDateRange(bool enabled) {
  for (const char* box : {"tbxFromYear", "tbxFromMonth", "tbxFromDay", "tbxToYear", "tbxToMonth", "tbxToDay"}) {
    SetText(box, "");
    controls_[box].enabled = enabled;
  }
  if (enabled) Focus = "tbxFromMonth";
}

// Tells whether the key may reach the box. Date boxes take digits and backspace; another key is
// refused and counted in Beeps. Other controls accept every key.
bool ReportForm::KeyPress(std::string_view box, int key) {
  if (DateBoxOf(box) == nullptr) return true;
  if (std::isdigit(key) || key == kBackspace) return true;
  ++Beeps;
  return false;
}

void ReportForm::Change(std::string_view box, const std::string& text) {
  const DateBox* date = DateBoxOf(box);
  if (date == nullptr) return;
  // Text over the box's length is cut: 20245 in a year box becomes 2024.
  controls_[box].caption = text.substr(0, date->most);
  if (shell().LoadingControls) return;
  // A typed date marks the record changed, but leaves Run and Reset as they are.
  shell().RecordChanged = true;
  controls_["btnSave"].enabled = true;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
  // A full box passes the focus on: the second digit in tbxFromMonth moves it to tbxFromDay.
  if (controls_[box].caption.size() == date->most && !date->next.empty()) Focus = date->next;
}

// Acts as typing would, but text equal to the box's content raises no change, so emptying an empty
// box does not mark the record.
void ReportForm::SetText(std::string_view box, const std::string& text) {
  if (controls_[box].caption == text) return;
  Change(box, text);
}

// Pads a single digit in a month or day box, so 5 becomes 05. Empty boxes and years are left
// alone.
void ReportForm::LostFocus(std::string_view box) {
  const DateBox* date = DateBoxOf(box);
  if (date == nullptr || date->most != 2) return;
  const std::string text = controls_[box].caption;
  if (text.size() == 1) SetText(box, "0" + text);
}

void ReportForm::RowMouseDown(job_kit::StateList list) {
  Focus = list == job_kit::StateList::kAvailable ? "vscrlSelectStates" : "vscrlSelectedStates";
}

}  // namespace reports
