#include "masters/job_kit/state_lists.h"

#include <cctype>

#include "shell/state_codes.h"
#include "shell/status.h"

namespace job_kit {
namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kAvailableStep = 12;
constexpr int kChosenStep = 10;

std::string RowText(const shell::StateEntry& entry) {
  return entry.AlphaCode.str() + " " + std::string(shell::trim_blanks(entry.Name.view()));
}

}  // namespace

StateLists::StateLists(shell::ShellState& state, FormControls& controls, const FormBoxes& boxes,
                       const std::string& title, StateListSetup setup)
    : state_(state), controls_(controls), boxes_(boxes), title_(title), setup_(std::move(setup)) {
  SelectedStates.assign(1, shell::StateEntry{});
  StateCodeString.assign(static_cast<size_t>(StateCodeLength), ' ');
}

void StateLists::Load() {
  MaxStates = kMaxStates;
  StateCodeLength = kStateCodeLength;
  SelectedStates.assign(1, shell::StateEntry{});
  const int count = static_cast<int>(state_.StateTable.size());
  // The design lets a short table's rows run past its end.
  vscrlSelectStates.Set(count < kListRows ? kListRows - 1 : count - kListRows, kAvailableStep);
  hscrlSelectStates.Set(kAvailableStep, kAvailableStep);
  DisplayAvailableStates(0);
}

shell::PagedEntry StateLists::AvailableEntry(int index) const {
  const shell::StateEntry& entry = state_.StateTable[static_cast<size_t>(index)];
  return {RowText(entry), entry.Selected == 1, true};
}

shell::PagedEntry StateLists::SelectedEntry(int index) const {
  const shell::StateEntry& entry = SelectedStates[static_cast<size_t>(index)];
  return {RowText(entry), entry.Selected == 1, true};
}

bool StateLists::ChosenEmpty() const { return SelectedStates.empty() || !SelectedStates[0].AlphaCode.after_blanks(); }

int StateLists::ChosenCount() const { return ChosenEmpty() ? 0 : static_cast<int>(SelectedStates.size()); }

void StateLists::DisplayAvailableStates(int first) {
  for (shell::StateEntry& entry : state_.StateTable) entry.Name = shell::trim_blanks(entry.Name.view());
  available_.Fill(static_cast<int>(state_.StateTable.size()), [this](int i) { return AvailableEntry(i); }, first,
                  hscrlSelectStates.value);
}

void StateLists::DisplaySelectedStates(int first) {
  for (shell::StateEntry& entry : SelectedStates) entry.Name = shell::trim_blanks(entry.Name.view());
  selected_.Fill(ChosenCount(), [this](int i) { return SelectedEntry(i); }, first, hscrlSelectedStates.value);
}

void StateLists::ResetAvailableStates() {
  hscrlSelectStates.value = hscrlSelectedStates.value = 0;
  vscrlSelectStates.value = vscrlSelectedStates.value = 0;
  for (shell::StateEntry& entry : state_.StateTable) entry.Selected = 0;
  DisplayAvailableStates(0);
}

void StateLists::ClearSelectedStates() {
  hscrlSelectedStates.value = 0;
  vscrlSelectedStates.value = 0;
  SelectedStates.assign(1, shell::StateEntry{});
  StateCount = 0;
  MarkedSelectedCount = 0;
  StateCodeString.assign(static_cast<size_t>(StateCodeLength), ' ');
  hscrlSelectedStates.Set(0, 1);
  vscrlSelectedStates.Set(0, 1);
  selected_.Clear();
}

int StateLists::FindSelectedState(std::string_view alpha_code) const {
  if (ChosenEmpty()) return -1;
  for (size_t i = 0; i < SelectedStates.size(); ++i) {
    if (SelectedStates[i].AlphaCode.view() == alpha_code) return static_cast<int>(i);
  }
  return -1;
}

void StateLists::SetListsEnabled(bool enabled) {
  controls_.Enable({"tbxDSelectStates", "tbxDSelectedStates", "hscrlSelectStates", "vscrlSelectStates",
                    "hscrlSelectedStates", "vscrlSelectedStates"},
                   enabled);
}

void StateLists::RebuildCodeString(Codes codes) {
  StateCodeString.clear();
  StateCount = 0;
  if (!ChosenEmpty()) {
    for (const shell::StateEntry& entry : SelectedStates)
      StateCodeString += codes == Codes::numeric ? entry.NumCode.str() : entry.AlphaCode.str();
    StateCount = static_cast<int32_t>(SelectedStates.size());
  }
  StateCodeString.resize(static_cast<size_t>(StateCodeLength), ' ');
}

void StateLists::SetChosenBars() {
  vscrlSelectedStates.Set(ChosenCount() - kListRows, kAvailableStep);
  hscrlSelectedStates.Set(kChosenStep, kChosenStep);
}

void StateLists::AfterListChange() {
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"mnuFileOptRun", "cmdPrint", "mnuPrint"}, false);
  state_.RecordChanged = true;
}

void StateLists::ClickAvailable(int row) {
  state_.MessageStyle = shell::kStyleInformation;
  const int k = available_.EntryAt(row);
  if (k < 0 || available_.row(row).text.empty()) return;
  shell::StateEntry& entry = state_.StateTable[static_cast<size_t>(k)];
  if (entry.Selected == 1) {
    entry.Selected = 0;
    available_.SetRowMarked(row, false);
    --StateCount;
  } else {
    // The entry's own code: the row's first characters are cut once the bar has moved.
    if (FindSelectedState(entry.AlphaCode.view()) >= 0) {
      boxes_.Show(std::string(shell::trim_blanks(available_.row(row).text)) + " has already been added.",
                  state_.MessageStyle, title_);
      return;
    }
    if (!setup_.report_mode && controls_.set(kExcludeStates) && StateCount + 1 == MaxStates) {
      state_.ErrorMessage = std::string("You can not exclude all states.") + shell::kCrLf;
      if (!ChosenEmpty()) state_.ErrorMessage += "Remove at least one selected state";
      boxes_.Show(state_.ErrorMessage, state_.MessageStyle, title_);
      return;
    }
    if (StateCount >= MaxStates) {
      boxes_.Show("Maximum number of states that can be included is " + std::to_string(MaxStates),
                  state_.MessageStyle, title_);
      return;
    }
    entry.Selected = 1;
    available_.SetRowMarked(row, true);
    ++StateCount;
  }
  controls_["btnAddStates"].enabled = StateCount != 0;
}

void StateLists::ClickSelected(int row) {
  const int k = selected_.EntryAt(row);
  if (k < 0 || selected_.row(row).text.empty()) return;
  shell::StateEntry& entry = SelectedStates[static_cast<size_t>(k)];
  if (entry.Selected == 1) {
    entry.Selected = 0;
    selected_.SetRowMarked(row, false);
    --MarkedSelectedCount;
  } else {
    entry.Selected = 1;
    selected_.SetRowMarked(row, true);
    ++MarkedSelectedCount;
  }
  controls_["btnRemoveStates"].enabled = MarkedSelectedCount != 0;
}

void StateLists::KeyAvailable(int row, int key) {
  if (key != kKeySpace && key != kKeyEnter) return;
  ClickAvailable(row);
  if (key == kKeyEnter) AddStates();
}

void StateLists::KeySelected(int row, int key) {
  if (key != kKeySpace && key != kKeyEnter) return;
  ClickSelected(row);
  if (key == kKeyEnter) RemoveStates();
}

void StateLists::AddStates() {
  if (!setup_.report_mode && controls_.set(kExcludeStates) && StateCount >= MaxStates) {
    const std::string question = std::string("You can not exclude all states.") + shell::kCrLf +
                                 "Cancel or continue and clear selected states list.";
    if (boxes_.Show(question, kStyleOkCancelQuestion, setup_.add_question_title) != platform::IDOK) {
      ChooseOption(kIncludeStates);
      return;
    }
    ResetAvailableStates();
    ClearSelectedStates();
  }
  shell::AddSelectedStates(state_, SelectedStates);
  RebuildCodeString();
  SetChosenBars();
  DisplaySelectedStates(0);
  ResetAvailableStates();
  AfterListChange();
  controls_["btnAddStates"].enabled = false;
}

void StateLists::RemoveStates() {
  shell::RemoveSelectedStates(SelectedStates);
  MarkedSelectedCount = 0;
  StateCodeString.assign(static_cast<size_t>(StateCodeLength), ' ');
  StateCount = ChosenCount();
  SetChosenBars();
  vscrlSelectedStates.value = hscrlSelectedStates.value = 0;
  DisplaySelectedStates(0);
  controls_["btnRemoveStates"].enabled = false;
  AfterListChange();
}

void StateLists::ScrollAvailable(int vertical, int horizontal) {
  vscrlSelectStates.value = vertical;
  hscrlSelectStates.value = horizontal;
  DisplayAvailableStates(vscrlSelectStates.value);
}

void StateLists::ScrollSelected(int vertical, int horizontal) {
  vscrlSelectedStates.value = vertical;
  hscrlSelectedStates.value = horizontal;
  DisplaySelectedStates(vscrlSelectedStates.value);
}

void StateLists::ChooseOption(std::string_view option) {
  if (controls_.set(option)) return;
  // Each pair is one group: setting one clears the other.
  const bool coverage = option == kAllStates || option == kSelectStates;
  controls_[coverage ? kAllStates : kIncludeStates].value = 0;
  controls_[coverage ? kSelectStates : kExcludeStates].value = 0;
  controls_[option].value = 1;
  RunOptionRules(option);
}

void StateLists::RunOptionRules(std::string_view option) {
  if (option == kAllStates || option == kSelectStates) {
    if (state_.ScreenFilling) return;
    const bool all = option == kAllStates;
    state_.RecordChanged = true;
    ResetAvailableStates();
    ClearSelectedStates();
    SetListsEnabled(!all);
    if (all) controls_["btnAddStates"].enabled = false;
    controls_.Enable({"mnuFileOptRun", "cmdPrint", "mnuPrint"}, false);
    controls_.Enable({"btnSave", "mnuFileOptSave", "btnReSet", "mnuFileOptReset"}, true);
    controls_[kExcludeStates].visible = !all;
    return;
  }
  if (option == kIncludeStates) {
    InclExclFlag = 'I';
    controls_[kAllStates].visible = true;
    controls_[kExcludeStates].visible = true;
    AfterListChange();
    return;
  }
  if (StateCount >= MaxStates) {
    const std::string text = std::string("You can not exclude all states.") + shell::kCrLf +
                             "Remove at least one state from the selected list" + shell::kCrLf +
                             "then select the exclude option.";
    boxes_.Show(text, shell::kStyleInformation, title_);
    ChooseOption(kIncludeStates);
    return;
  }
  InclExclFlag = 'E';
  controls_[kAllStates].visible = false;
  controls_[kSelectStates].visible = true;
  ChooseOption(kSelectStates);
  AfterListChange();
}

bool StateLists::ConvertStateCodes() {
  std::vector<shell::StateEntry> states(1), provinces(1);
  int state_count = 0, province_count = 0;
  for (int32_t p = 0; p < StateCount; ++p) {
    const size_t at = 2 * static_cast<size_t>(p);
    const std::string code = at + 2 <= StateCodeString.size() ? StateCodeString.substr(at, 2) : "  ";
    shell::StateEntry work;
    work.NumCode = "  ";
    work.AlphaCode = "  ";
    work.Name = "";
    // Two digits, or a digit beside a blank, read as a number.
    const bool numeric = (std::isdigit(static_cast<unsigned char>(code[0])) || code[0] == ' ') &&
                         (std::isdigit(static_cast<unsigned char>(code[1])) || code[1] == ' ') && code != "  ";
    (numeric ? work.NumCode : work.AlphaCode) = code;
    if (!shell::LookupState(state_, work)) {
      state_.MessageStyle = shell::kStyleCritical;
      state_.ErrorMessage = "Unable to convert state code.";
      boxes_.Show(state_.ErrorMessage, state_.MessageStyle, title_);
      // The card's count would stand over a list that does not hold its states.
      RebuildCodeString();
      return false;
    }
    work.Selected = 0;
    if (work.Kind == shell::kStateRow) {
      shell::AppendState(states, work);
      ++state_count;
    } else if (work.Kind == shell::kProvinceRow) {
      shell::AppendState(provinces, work);
      ++province_count;
    }
  }
  if (setup_.sort_converted) {
    if (state_count > 0) shell::SortStateList(states, 0, static_cast<int>(states.size()) - 1);
    if (province_count > 0) shell::SortStateList(provinces, 0, static_cast<int>(provinces.size()) - 1);
  }
  SelectedStates.assign(1, shell::StateEntry{});
  if (state_count > 0) {
    for (const shell::StateEntry& entry : states) shell::AppendState(SelectedStates, entry);
  }
  if (province_count > 0) {
    for (const shell::StateEntry& entry : provinces) shell::AppendState(SelectedStates, entry);
  }
  vscrlSelectedStates.Set(ChosenCount() - kListRows, kAvailableStep);
  hscrlSelectedStates.Set(setup_.converted_bar, setup_.converted_bar);
  DisplaySelectedStates(0);
  return true;
}

}  // namespace job_kit
