/*
 * Keeps two paged state lists, the shared state table and SelectedStates, in step with their rows,
 * scroll bars, marks and buttons. A click flips an entry's Selected value and adjusts a count;
 * MergeMarked or DropMarked then changes the chosen list, recounts it, redraws it and flags the
 * settings as changed. The key handlers call ClickAvailable, AddStates and RemoveStates, whose
 * rules belong to the derived classes. StateCount covers chosen entries and pending marks alike,
 * so marks and list have to be reset together.
 */
#include "masters/job_kit/state_pages.h"

#include <cctype>

#include "shell/state_codes.h"
#include "shell/status.h"

namespace job_kit {
namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;

std::string RowText(const shell::StateEntry& entry) {
  return entry.AlphaCode.str() + " " + std::string(shell::trim_blanks(entry.Name.view()));
}

// The cast matters because isdigit is undefined for negative char values.
bool DigitOrBlank(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ' '; }

}  // namespace

StatePages::StatePages(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes,
                       const std::string& title, int rows, int row_chars)
    : state_(state),
      controls_(controls),
      boxes_(boxes),
      title_(title),
      available_(rows, row_chars),
      selected_(rows, row_chars) {
  controls_.Declare({"btnAddStates", "btnRemoveStates", "btnSave", "cmdPrint", "hscrlSelectStates",
      "hscrlSelectedStates", "mnuFileOptRun", "mnuFileOptSave", "mnuPrint", "obtnAllStates",
      "obtnExcludeStates", "obtnIncludeStates", "obtnSelectStates", "tbxDSelectStates", "tbxDSelectedStates",
      "vscrlSelectStates", "vscrlSelectedStates"});
  // One blank entry stands for an empty list from the start, so element 0 can be read before
  // anything is chosen.
  SelectedStates.assign(1, shell::StateEntry{});
}

shell::PagedEntry StatePages::Entry(const shell::StateEntry& entry) const {
  return {RowText(entry), entry.Selected == 1, true};
}

// The first entry alone decides: if its code is blank, the list counts as empty whatever its size.
bool StatePages::ChosenEmpty() const { return SelectedStates.empty() || !SelectedStates[0].AlphaCode.after_blanks(); }

int StatePages::ChosenCount() const { return ChosenEmpty() ? 0 : static_cast<int>(SelectedStates.size()); }

void StatePages::DisplayAvailableStates(int first) {
  for (shell::StateEntry& entry : state_.StateTable) entry.Name = shell::trim_blanks(entry.Name.view());
  available_.Fill(
      static_cast<int>(state_.StateTable.size()),
      [this](int i) { return Entry(state_.StateTable[static_cast<size_t>(i)]); }, first, hscrlSelectStates.value);
}

void StatePages::DisplaySelectedStates(int first) {
  for (shell::StateEntry& entry : SelectedStates) entry.Name = shell::trim_blanks(entry.Name.view());
  // Takes ChosenCount rather than the vector's size, so the blank entry of an empty list is not
  // drawn.
  selected_.Fill(
      ChosenCount(), [this](int i) { return Entry(SelectedStates[static_cast<size_t>(i)]); }, first,
      hscrlSelectedStates.value);
}

int StatePages::FindSelectedState(std::string_view alpha_code) const {
  // Keeps a blank code from matching the blank entry of an empty list.
  if (ChosenEmpty()) return -1;
  for (size_t i = 0; i < SelectedStates.size(); ++i) {
    if (SelectedStates[i].AlphaCode.view() == alpha_code) return static_cast<int>(i);
  }
  return -1;
}

void StatePages::EnableList(StateList list, bool enabled) {
  if (list == StateList::kAvailable) {
    controls_.Enable({"tbxDSelectStates", "hscrlSelectStates", "vscrlSelectStates"}, enabled);
  } else {
    controls_.Enable({"tbxDSelectedStates", "hscrlSelectedStates", "vscrlSelectedStates"}, enabled);
  }
}

void StatePages::SetAvailableBars(int horizontal_maximum, int horizontal_step) {
  const int count = static_cast<int>(state_.StateTable.size());
  const int page = rows();
  // With 15 rows, 51 entries give a maximum of 36, the first entry of the last full page, and a
  // step of 14, so one row carries over between pages. Ten entries give 14 instead of a negative
  // maximum.
  vscrlSelectStates.Set(count < page ? page - 1 : count - page, page - 1);
  hscrlSelectStates.Set(horizontal_maximum, horizontal_step);
}

void StatePages::SetChosenBars(int horizontal) {
  vscrlSelectedStates.Set(ChosenCount() - rows(), rows() - 1);
  hscrlSelectedStates.Set(horizontal, horizontal);
}

// Clears the marks but does not lower StateCount. Callers correct it themselves, as MergeMarked
// does beforehand and the clearing of the chosen list does afterwards.
void StatePages::ResetMarks() {
  hscrlSelectStates.value = hscrlSelectedStates.value = 0;
  vscrlSelectStates.value = vscrlSelectedStates.value = 0;
  for (shell::StateEntry& entry : state_.StateTable) entry.Selected = 0;
  DisplayAvailableStates(0);
}

// StateCount drops to zero including rows still marked in the available list. Clear those marks as
// well, or unmarking one later would take the count to -1.
void StatePages::EmptyChosen() {
  hscrlSelectedStates.value = 0;
  vscrlSelectedStates.value = 0;
  SelectedStates.assign(1, shell::StateEntry{});
  StateCount = 0;
  MarkedSelectedCount = 0;
  hscrlSelectedStates.Set(0, 1);
  vscrlSelectedStates.Set(0, 1);
  selected_.Clear();
}

void StatePages::SettingsChanged() {
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"mnuFileOptRun", "cmdPrint", "mnuPrint"}, false);
  state_.RecordChanged = true;
}

// Returns null for a row with no entry behind it. The pointer leads into the shared state table,
// so it must not be kept across a reload of that table.
shell::StateEntry* StatePages::ClickedAvailable(int row) {
  const int k = available_.EntryAt(row);
  if (k < 0 || available_.row(row).text.empty()) return nullptr;
  return &state_.StateTable[static_cast<size_t>(k)];
}

// The count moves when a row is marked, not when it is added, which lets the limit checks in
// ClickAvailable see pending marks.
void StatePages::MarkAvailable(int row, shell::StateEntry& entry, bool marked) {
  entry.Selected = marked ? 1 : 0;
  available_.SetRowMarked(row, marked);
  StateCount += marked ? 1 : -1;
  controls_["btnAddStates"].enabled = StateCount != 0;
}

void StatePages::ClickSelected(int row) {
  const int k = selected_.EntryAt(row);
  if (k < 0 || selected_.row(row).text.empty()) return;
  shell::StateEntry& entry = SelectedStates[static_cast<size_t>(k)];
  const bool marked = entry.Selected != 1;
  entry.Selected = marked ? 1 : 0;
  selected_.SetRowMarked(row, marked);
  MarkedSelectedCount = static_cast<int16_t>(MarkedSelectedCount + (marked ? 1 : -1));
  controls_["btnRemoveStates"].enabled = MarkedSelectedCount != 0;
}

void StatePages::KeyAvailable(int row, int key) {
  if (key != kKeySpace && key != kKeyEnter) return;
  ClickAvailable(row);
  // Enter clicks first and adds second, so a row it has just marked is part of the merge; Space
  // stops after the click.
  if (key == kKeyEnter) AddStates();
}

void StatePages::KeySelected(int row, int key) {
  if (key != kKeySpace && key != kKeyEnter) return;
  ClickSelected(row);
  if (key == kKeyEnter) RemoveStates();
}

// The order matters: the merge comes before ResetMarks wipes the table's marks, and the count and
// bars are taken from the merged list. StateCount then holds chosen entries only.
void StatePages::MergeMarked(int horizontal) {
  shell::AddSelectedStates(state_, SelectedStates);
  StateCount = ChosenCount();
  // The rebuilt list carries no marks.
  MarkedSelectedCount = 0;
  SetChosenBars(horizontal);
  DisplaySelectedStates(0);
  ResetMarks();
  SettingsChanged();
  controls_["btnAddStates"].enabled = false;
}

void StatePages::DropMarked(int horizontal) {
  shell::RemoveSelectedStates(SelectedStates);
  MarkedSelectedCount = 0;
  StateCount = ChosenCount();
  SetChosenBars(horizontal);
  // The bars return to zero before the redraw, which reads the horizontal value.
  vscrlSelectedStates.value = hscrlSelectedStates.value = 0;
  DisplaySelectedStates(0);
  controls_["btnRemoveStates"].enabled = false;
  SettingsChanged();
}

// Fills one of the two code fields and leaves the other blank. "06" and " 6" go to NumCode, "CA"
// to AlphaCode; two blanks count as an alpha code.
shell::StateEntry StatePages::CardCodeEntry(std::string_view code) const {
  shell::StateEntry work;
  work.NumCode = "  ";
  work.AlphaCode = "  ";
  work.Name = "";
  // Two digits, or a digit beside a blank, read as a number.
  const bool numeric = code.size() == 2 && DigitOrBlank(code[0]) && DigitOrBlank(code[1]) && code != "  ";
  (numeric ? work.NumCode : work.AlphaCode) = code;
  return work;
}

// The values are stored before drawing because the display routine reads the horizontal one
// itself. The vertical value is the index of the first entry shown.
void StatePages::ScrollAvailable(int vertical, int horizontal) {
  vscrlSelectStates.value = vertical;
  hscrlSelectStates.value = horizontal;
  DisplayAvailableStates(vscrlSelectStates.value);
}

void StatePages::ScrollSelected(int vertical, int horizontal) {
  vscrlSelectedStates.value = vertical;
  hscrlSelectedStates.value = horizontal;
  DisplaySelectedStates(vscrlSelectedStates.value);
}

}  // namespace job_kit
