#include "reports/report_form_states.h"

#include <algorithm>

#include "shell/state_codes.h"
#include "shell/status.h"

namespace reports {
namespace {

constexpr int kSelectedReach = 10;  // the selected list's horizontal maximum and step
constexpr int kAvailableReach = 12;
constexpr int kRemovedStep = 12;    // the selected list's vertical step after a removal
constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;

std::string WholeText(const shell::StateEntry& entry) {
  return entry.AlphaCode.str() + " " + std::string(shell::trim_blanks(entry.Name.view()));
}

}  // namespace

ReportStateLists::ReportStateLists(shell::ShellState& state, shell::FormControls& controls,
                                   const job_kit::FormBoxes& boxes, const std::string& title, std::string& focus)
    : StatePages(state, controls, boxes, title, kStateRows, kStateRowCharacters), focus_(focus) {
  controls_.Declare({"btnHelp", "btnRemoveStates"});
  MaxStates = kMaxIncludedStates;
}

void ReportStateLists::Start() {
  SelectedStates.assign(1, shell::StateEntry{});
  SetAvailableBars(kAvailableReach, kAvailableReach);
}

void ReportStateLists::ShowAvailableStates() { ResetMarks(); }

void ReportStateLists::ClearSelectedStates() {
  EmptyChosen();
  clicked_.fill(false);
  controls_["btnRemoveStates"].enabled = false;
}

void ReportStateLists::EnableStateLists(int16_t kind, bool enabled) {
  if (kind != 0 && kind != 2) return;
  EnableList(job_kit::StateList::kAvailable, enabled);
  EnableList(job_kit::StateList::kSelected, enabled);
}

void ReportStateLists::RedrawSelected(int top) {
  DisplaySelectedStates(top);
  clicked_.fill(false);
}

bool ReportStateLists::ConvertCardStates(std::string_view codes, int32_t count) {
  count = std::clamp<int32_t>(count, 0, std::min<int32_t>(kMaxIncludedStates, static_cast<int32_t>(codes.size() / 2)));
  bool converted = true;
  for (int32_t p = 0; p < count; ++p) {
    shell::StateEntry work = CardCodeEntry(codes.substr(2 * static_cast<size_t>(p), 2));
    if (!shell::LookupState(state_, work)) {
      state_.MessageStyle = shell::kStyleCritical;
      state_.ErrorMessage = "Unable to convert state code.";
      boxes_.ShowMessage(title_);
      converted = false;
      break;
    }
    work.Selected = 0;
    shell::AppendState(SelectedStates, work);
  }
  if (converted && !ChosenEmpty()) shell::SortStateList(SelectedStates, 0, static_cast<int>(SelectedStates.size()) - 1);
  StateCount = ChosenCount();
  MarkedSelectedCount = 0;
  SetChosenBars(kSelectedReach);
  RedrawSelected(0);
  return converted;
}

void ReportStateLists::ClickAvailable(int row) {
  state_.MessageStyle = shell::kStyleInformation;
  // A row drawn before another window loaded a shorter table names no entry now.
  if (static_cast<size_t>(std::max(available_rows().EntryAt(row), 0)) >= state_.StateTable.size()) return;
  shell::StateEntry* entry = ClickedAvailable(row);
  if (entry == nullptr) return;
  if (entry->Selected == 1) return MarkAvailable(row, *entry, false);
  // The entry's own code: a row shifted by the horizontal bar no longer starts with it.
  if (FindSelectedState(entry->AlphaCode.view()) >= 0) {
    state_.ErrorMessage = std::string(shell::trim_blanks(available_rows().row(row).text)) + " has already been added.";
    boxes_.ShowMessage(title_);
    return;
  }
  if (StateCount >= kMaxIncludedStates) {
    state_.ErrorMessage = "Maximum number of states that can be included is " + job_kit::NumberText(kMaxIncludedStates);
    boxes_.ShowMessage(title_);
    return;
  }
  MarkAvailable(row, *entry, true);
}

void ReportStateLists::ClickSelectedRow(int row) {
  if (selected_rows().EntryAt(row) < 0) {
    focus_ = "btnHelp";
    return;
  }
  ClickSelected(row);
  clicked_[static_cast<size_t>(row)] = true;
}

void ReportStateLists::KeySelectedRow(int row, int key) {
  if (key != kKeySpace && key != kKeyEnter) return;
  ClickSelectedRow(row);
  if (key == kKeyEnter) RemoveStates();
}

void ReportStateLists::AddStates() {
  MergeMarked(kSelectedReach);
  // Marked states keep their marks through the merge; the count follows what is still marked.
  MarkedSelectedCount = static_cast<int16_t>(
      std::count_if(SelectedStates.begin(), SelectedStates.end(), [](const shell::StateEntry& e) { return e.Selected == 1; }));
  // The bars are back at 0: the list is drawn unshifted.
  RedrawSelected(0);
}

void ReportStateLists::RemoveStates() {
  DropMarked(kSelectedReach);
  vscrlSelectedStates.large_change = kRemovedStep;
  clicked_.fill(false);
  // States still marked for adding count, so that marking stops at the limit.
  StateCount += static_cast<int32_t>(std::count_if(state_.StateTable.begin(), state_.StateTable.end(),
                                                   [](const shell::StateEntry& e) { return e.Selected == 1; }));
}

void ReportStateLists::ScrollSelectedBars(int vertical, int horizontal) {
  ScrollSelected(vertical, horizontal);
  clicked_.fill(false);
}

shell::RowColours ReportStateLists::SelectedRowColours(int row) const {
  const shell::PagedRow& shown = selected_rows().row(row);
  if (shown.colours == shell::kMarkedRow && !clicked_[static_cast<size_t>(row)]) return {shell::kRowNavy, shell::kRowYellow};
  return shown.colours;
}

// The rows name entries as they were when drawn; the lists may have changed since (the shared
// table loaded again by another window, the selected list erased at unload).
std::string ReportStateLists::AvailableToolTip(int row) const {
  const int k = available_rows().EntryAt(row);
  if (k < 0 || static_cast<size_t>(k) >= state_.StateTable.size()) return std::string();
  return WholeText(state_.StateTable[static_cast<size_t>(k)]);
}

std::string ReportStateLists::SelectedToolTip(int row) const {
  const int k = selected_rows().EntryAt(row);
  if (k < 0 || static_cast<size_t>(k) >= SelectedStates.size()) return std::string();
  return WholeText(SelectedStates[static_cast<size_t>(k)]);
}

}  // namespace reports
