/*
 * Applies the click, add and remove rules to a pair of state lists, available and chosen, on top
 * of the paging and marking code in StatePages. A click marks an available row and raises
 * StateCount at once; AddStates later merges the marked rows into SelectedStates, and RemoveStates
 * drops the marked chosen ones. ConvertCardStates fills the chosen list from a card's string of
 * two-character codes instead. Refusals go through one routine that both stores and shows the
 * message.
 */
#include "masters/job_kit/selection_lists.h"

#include <algorithm>

#include "shell/state_codes.h"
#include "shell/status.h"

namespace job_kit {
namespace {

constexpr int kChosenReach = 10;

// Codes the load jobs' cards carry beside the chosen states; never shown as chosen.
bool CarriedCode(std::string_view code) { return code == "IT" || code == "52" || code == "CN"; }

}  // namespace

SelectionLists::SelectionLists(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes,
                               const std::string& title, SelectionListSetup setup)
    : StatePages(state, controls, boxes, title, setup.rows), setup_(std::move(setup)) {
  controls_.Declare({"btnRemoveStates"});
  MaxStates = setup_.max_states;
}

void SelectionLists::Start() {
  MaxStates = setup_.max_states;
  // An empty chosen list is one blank entry rather than a vector of size zero; ChosenEmpty tests
  // for exactly that.
  SelectedStates.assign(1, shell::StateEntry{});
  SetAvailableBars(setup_.available_reach, setup_.available_step);
}

void SelectionLists::Refuse(const std::string& text) {
  state_.ErrorMessage = text;
  boxes_.Show(text, state_.MessageStyle, title_);
}

void SelectionLists::ClickAvailable(int row) {
  state_.MessageStyle = shell::kStyleInformation;
  shell::StateEntry* entry = ClickedAvailable(row);
  if (entry == nullptr) return;
  // Unmarking comes before the limit checks, so a row can still be released when the count is at
  // its maximum.
  if (entry->Selected == 1) return MarkAvailable(row, *entry, false);
  if (FindSelectedState(entry->AlphaCode.view()) >= 0) {
    return Refuse(std::string(shell::trim_blanks(available_rows().row(row).text)) + " has already been added.");
  }
  // StateCount holds chosen entries plus rows marked but not yet added. With a maximum of 5, three
  // chosen and two marked, the next mark is refused.
  if (Including() && StateCount >= MaxStates) {
    return Refuse("Maximum number of states that can be included is " + std::to_string(MaxStates));
  }
  // Excluding stops one short of the maximum: with MaxStates 5 and four counted, the fifth click
  // is refused.
  if (!Including() && setup_.refuse_excluding_all && StateCount + 1 >= MaxStates) {
    std::string text = std::string("You can not exclude all states.") + shell::kCrLf;
    if (!ChosenEmpty()) text += "Remove at least one selected state";
    return Refuse(text);
  }
  // A state file longer than a card's state field: no more codes than the field holds.
  if (StateCount >= kCardStateCodes) {
    return Refuse("Maximum number of states that can be included is " + std::to_string(kCardStateCodes));
  }
  MarkAvailable(row, *entry, true);
}

void SelectionLists::AddStates() {
  if (!Including() && StateCount >= MaxStates) {
    state_.MessageStyle = kStyleOkCancelQuestion;
    state_.ErrorMessage = std::string("You can not exclude all states.") + shell::kCrLf +
                          "Cancel or continue and clear selected states list.";
    if (boxes_.Show(state_.ErrorMessage, state_.MessageStyle, title_) != platform::IDOK) {
      // The callback is optional; without it, Cancel just leaves the lists and marks as they were.
      if (setup_.choose_include) setup_.choose_include();
      return;
    }
    ResetAvailableList();
    ClearSelectedList();
  }
  MergeMarked(kChosenReach);
  controls_["btnRemoveStates"].enabled = false;
}

void SelectionLists::RemoveStates() { DropMarked(kChosenReach); }

bool SelectionLists::ConvertCardStates(std::string_view codes, int32_t count) {
  std::vector<shell::StateEntry> states(1), others(1);
  bool any_state = false, any_other = false;
  // A negative count is taken as zero and one above MaxStates is cut to it.
  count = std::clamp<int32_t>(count, 0, MaxStates);
  for (int32_t p = 0; p < count; ++p) {
    const size_t at = 2 * static_cast<size_t>(p);
    // Code p sits at characters 2p and 2p+1, so p = 2 reads 4 and 5. Past the end of the string a
    // blank code goes to the lookup.
    const std::string code = at + 2 <= codes.size() ? std::string(codes.substr(at, 2)) : "  ";
    if (CarriedCode(code)) continue;
    shell::StateEntry work = CardCodeEntry(code);
    if (!shell::LookupState(state_, work)) {
      state_.MessageStyle = shell::kStyleCritical;
      Refuse("Unable to convert state code." + code);
      // The card's count would stand over a list that does not hold its states.
      StateCount = ChosenCount();
      return false;
    }
    work.Selected = 0;
    const bool state = work.Kind == shell::kStateRow;
    shell::AppendState(state ? states : others, work);
    (state ? any_state : any_other) = true;
  }
  if (any_state) shell::SortStateList(states, 0, static_cast<int>(states.size()) - 1);
  if (any_other) shell::SortStateList(others, 0, static_cast<int>(others.size()) - 1);
  // The list is replaced only after every code has been found, so a failed lookup leaves the
  // former one in place.
  SelectedStates.assign(1, shell::StateEntry{});
  for (const auto* group : {&states, &others}) {
    for (const shell::StateEntry& entry : *group) {
      // Skips the blank entry a group still holds when nothing was appended to it.
      if (entry.AlphaCode.after_blanks()) shell::AppendState(SelectedStates, entry);
    }
  }
  StateCount = ChosenCount();
  MarkedSelectedCount = 0;
  SetChosenBars(kChosenReach);
  DisplaySelectedStates(0);
  return true;
}

}  // namespace job_kit
