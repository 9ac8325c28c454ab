/*
 * Runs a form's available and chosen state lists together with the option pairs that govern them,
 * all or selected states and include or exclude. Clicks mark rows, AddStates merges them into
 * SelectedStates and writes the result to the fixed-length StateCodeString, and ConvertStateCodes
 * turns such a string back into the list. Option changes enter through ChooseOption, which sets
 * the buttons and hands over to RunOptionRules; those rules may call ChooseOption again. Load
 * comes before the user's clicks, since it sets the limits and bars and draws the available rows.
 */
#include "masters/job_kit/state_lists.h"

#include "shell/state_codes.h"
#include "shell/status.h"

namespace job_kit {
namespace {

constexpr int kAvailableReach = 12;
constexpr int kChosenReach = 10;

}  // namespace

StateLists::StateLists(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes,
                       const std::string& title, StateListSetup setup)
    : StatePages(state, controls, boxes, title, kListRows), setup_(std::move(setup)) {
  controls_.Declare({"btnAddStates", "btnReSet", "btnSave", "cmdPrint", "mnuFileOptReset", "mnuFileOptRun",
      "mnuFileOptSave", "mnuPrint"});
  StateCodeString.assign(static_cast<size_t>(StateCodeLength), ' ');
}

// The state table must be filled before this runs: both the bar ranges and the rows drawn here
// come from it.
void StateLists::Load() {
  MaxStates = kMaxStates;
  StateCodeLength = kStateCodeLength;
  SelectedStates.assign(1, shell::StateEntry{});
  SetAvailableBars(kAvailableReach, kAvailableReach);
  DisplayAvailableStates(0);
}

void StateLists::ResetAvailableStates() { ResetMarks(); }

void StateLists::ClearSelectedStates() {
  EmptyChosen();
  StateCodeString.assign(static_cast<size_t>(StateCodeLength), ' ');
}

void StateLists::SetListsEnabled(bool enabled) {
  EnableList(StateList::kAvailable, enabled);
  EnableList(StateList::kSelected, enabled);
}

// Joins the codes in list order and pads or cuts to StateCodeLength; CA and NY as alpha codes give
// "CANY" followed by blanks. StateCount becomes the number of chosen entries, so marks not yet
// added no longer count.
void StateLists::RebuildCodeString(Codes codes) {
  StateCodeString.clear();
  StateCount = 0;
  // Without this test the blank entry that stands for an empty list would be counted as one state.
  if (!ChosenEmpty()) {
    for (const shell::StateEntry& entry : SelectedStates)
      StateCodeString += codes == Codes::numeric ? entry.NumCode.str() : entry.AlphaCode.str();
    StateCount = static_cast<int32_t>(SelectedStates.size());
  }
  StateCodeString.resize(static_cast<size_t>(StateCodeLength), ' ');
}

void StateLists::ClickAvailable(int row) {
  state_.MessageStyle = shell::kStyleInformation;
  shell::StateEntry* entry = ClickedAvailable(row);
  if (entry == nullptr) return;
  if (entry->Selected == 1) return MarkAvailable(row, *entry, false);
  // The entry's own code: the row's first characters are cut once the bar has moved.
  if (FindSelectedState(entry->AlphaCode.view()) >= 0) {
    boxes_.Show(std::string(shell::trim_blanks(available_rows().row(row).text)) + " has already been added.",
                state_.MessageStyle, title_);
    return;
  }
  // Applies outside report mode only. With MaxStates 5 and four counted, the fifth mark is refused
  // here; a count already at 5 falls to the next check.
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
  MarkAvailable(row, *entry, true);
}

void StateLists::AddStates() {
  if (!setup_.report_mode && controls_.set(kExcludeStates) && StateCount >= MaxStates) {
    const std::string question = std::string("You can not exclude all states.") + shell::kCrLf +
                                 "Cancel or continue and clear selected states list.";
    if (boxes_.Show(question, kStyleOkCancelQuestion, setup_.add_question_title) != platform::IDOK) {
      // Cancel switches to including and keeps the marks, so the same rows can still be added.
      ChooseOption(kIncludeStates);
      return;
    }
    ResetAvailableStates();
    ClearSelectedStates();
  }
  MergeMarked(kChosenReach);
  // Must follow the merge, because the string is read off the merged list.
  RebuildCodeString();
}

void StateLists::RemoveStates() {
  // The string stays blank until RebuildCodeString runs again, as SaveJobParameters does before it
  // writes the card.
  StateCodeString.assign(static_cast<size_t>(StateCodeLength), ' ');
  DropMarked(kChosenReach);
}

void StateLists::ChooseOption(std::string_view option) {
  // Choosing an option that is already set runs no rules. This keeps a repeated choice of selected
  // states from clearing the lists, and it ends the calls that RunOptionRules makes back into this
  // method.
  if (controls_.set(option)) return;
  // Each pair is one group: setting one clears the other.
  const bool coverage = option == kAllStates || option == kSelectStates;
  controls_[coverage ? kAllStates : kIncludeStates].value = 0;
  controls_[coverage ? kSelectStates : kExcludeStates].value = 0;
  // Set before the rules run, because they may overturn it: excluding with a full list ends up
  // back at include.
  controls_[option].value = 1;
  RunOptionRules(option);
}

void StateLists::RunOptionRules(std::string_view option) {
  if (option == kAllStates || option == kSelectStates) {
    // While a card is being loaded only the button values change. Going on would clear the list
    // that ConvertStateCodes has just built.
    if (state_.ScreenFilling) return;
    const bool all = option == kAllStates;
    state_.RecordChanged = true;
    ResetAvailableStates();
    ClearSelectedStates();
    SetListsEnabled(!all);
    if (all) controls_["btnAddStates"].enabled = false;
    // Changed settings have to be saved before they can be run or printed, so Run and Print go off
    // as Save comes on.
    controls_.Enable({"mnuFileOptRun", "cmdPrint", "mnuPrint"}, false);
    controls_.Enable({"btnSave", "mnuFileOptSave", "btnReSet", "mnuFileOptReset"}, true);
    controls_[kExcludeStates].visible = !all;
    return;
  }
  if (option == kIncludeStates) {
    InclExclFlag = 'I';
    controls_[kAllStates].visible = true;
    controls_[kExcludeStates].visible = true;
    SettingsChanged();
    return;
  }
  // With every state counted, excluding would leave none, so the choice is turned back to include.
  if (StateCount >= MaxStates) {
    const std::string text = std::string("You can not exclude all states.") + shell::kCrLf +
                             "Remove at least one state from the selected list" + shell::kCrLf +
                             "then select the exclude option.";
    boxes_.Show(text, shell::kStyleInformation, title_);
    ChooseOption(kIncludeStates);
    return;
  }
  InclExclFlag = 'E';
  // Excluding needs a list of states, so the all-states option is hidden and selected states
  // forced. If selected states was already set, the chosen list survives the switch.
  controls_[kAllStates].visible = false;
  controls_[kSelectStates].visible = true;
  ChooseOption(kSelectStates);
  SettingsChanged();
}

// Reads StateCount codes from StateCodeString, so both must be set beforehand. On the first code
// that is not found it shows a message, returns false and leaves SelectedStates alone.
bool StateLists::ConvertStateCodes() {
  std::vector<shell::StateEntry> states(1), provinces(1);
  int state_count = 0, province_count = 0;
  for (int32_t p = 0; p < StateCount; ++p) {
    const size_t at = 2 * static_cast<size_t>(p);
    // A string shorter than the count implies yields blank codes, which go to the lookup like the
    // others.
    const std::string code = at + 2 <= StateCodeString.size() ? StateCodeString.substr(at, 2) : "  ";
    shell::StateEntry work = CardCodeEntry(code);
    if (!shell::LookupState(state_, work)) {
      state_.MessageStyle = shell::kStyleCritical;
      state_.ErrorMessage = "Unable to convert state code.";
      boxes_.Show(state_.ErrorMessage, state_.MessageStyle, title_);
      // The card's count would stand over a list that does not hold its states.
      RebuildCodeString();
      return false;
    }
    work.Selected = 0;
    // An entry that is neither a state nor a province goes into neither group.
    if (work.Kind == shell::kStateRow) {
      shell::AppendState(states, work);
      ++state_count;
    } else if (work.Kind == shell::kProvinceRow) {
      shell::AppendState(provinces, work);
      ++province_count;
    }
  }
  // Without sorting, entries keep the card's order inside their group; states come before
  // provinces either way.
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
  SetChosenBars(setup_.converted_bar);
  DisplaySelectedStates(0);
  return true;
}

}  // namespace job_kit
