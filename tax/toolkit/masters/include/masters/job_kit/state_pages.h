// What every pair of state lists of a job or report window shares: the available states (the
// shell's StateTable, whose entries' Selected flags are the marks) and the chosen states
// (SelectedStates), a page of rows each on a shell::PagedList with their four bars, the marks of
// the chosen list, merging the marked states in and dropping the marked ones, and the keys.
//
// The windows differ in how many rows a page shows, in the limits of marking an available state,
// and in what Add and Remove do besides; those are the lists built on this one (state_lists.h,
// selection_lists.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "masters/job_kit/form_boxes.h"
#include "shell/form_controls.h"
#include "masters/job_kit/scroll_bar.h"
#include "shell/paged_list.h"
#include "shell/shell_state.h"

namespace job_kit {

inline constexpr int kListRows = 13;
inline constexpr int kStateRowChars = 22;  // 1935 twips at 90 a character
// The most codes a state field of a card holds (124 characters).
inline constexpr int16_t kCardStateCodes = 62;

// Which of the two lists.
enum class StateList { kAvailable = 0, kSelected = 1 };

class StatePages {
 public:
  virtual ~StatePages() = default;
  StatePages(const StatePages&) = delete;
  StatePages& operator=(const StatePages&) = delete;

  // --- Procedures ---
  void DisplayAvailableStates(int first);
  void DisplaySelectedStates(int first);
  int FindSelectedState(std::string_view alpha_code) const;
  bool ChosenEmpty() const;
  // Enabled of a list's rows and both of its bars.
  void EnableList(StateList list, bool enabled);

  // --- Events ---
  virtual void ClickAvailable(int row) = 0;
  void ClickSelected(int row);
  // Space clicks the row; Enter clicks it and then adds (available) or removes (chosen).
  void KeyAvailable(int row, int key);
  void KeySelected(int row, int key);
  virtual void AddStates() = 0;
  virtual void RemoveStates() = 0;
  void ScrollAvailable(int vertical, int horizontal);
  void ScrollSelected(int vertical, int horizontal);

  // --- The window's members ---
  std::vector<shell::StateEntry> SelectedStates;
  int32_t StateCount = 0;
  int16_t MarkedSelectedCount = 0;
  int16_t MaxStates = kCardStateCodes;

  ScrollBar vscrlSelectStates, hscrlSelectStates, vscrlSelectedStates, hscrlSelectedStates;
  const shell::PagedList& available_rows() const { return available_; }
  const shell::PagedList& selected_rows() const { return selected_; }
  int rows() const { return available_.row_count(); }

 protected:
  // row_chars: the most characters a row shows.
  StatePages(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes, const std::string& title,
             int rows, int row_chars = kStateRowChars);

  int ChosenCount() const;
  // The available bars once the table is loaded: a short table's vertical bar still runs a
  // page's length over empty rows.
  void SetAvailableBars(int horizontal_maximum, int horizontal_step);
  // The chosen bars after a change of the list.
  void SetChosenBars(int horizontal);
  // All four bars to 0, no mark left in the table, its first page shown.
  void ResetMarks();
  // The chosen list one blank entry, its rows empty and its bars at rest.
  void EmptyChosen();
  // The available entry of a clicked row, null for an empty row or one past the table.
  shell::StateEntry* ClickedAvailable(int row);
  void MarkAvailable(int row, shell::StateEntry& entry, bool marked);
  // Add's merge of the marked states: the list rebuilt, counted, shown from the top, the table's
  // marks gone, the window's settings changed.
  void MergeMarked(int horizontal);
  // Remove's drop of the marked chosen states.
  void DropMarked(int horizontal);
  // A card's code as a lookup key: numeric code when numeric, alpha code else.
  shell::StateEntry CardCodeEntry(std::string_view code) const;
  // The settings changed: Save offered, Run and Print withdrawn.
  void SettingsChanged();

  shell::ShellState& state_;
  shell::FormControls& controls_;
  const FormBoxes& boxes_;
  const std::string& title_;

 private:
  shell::PagedEntry Entry(const shell::StateEntry& entry) const;

  shell::PagedList available_;
  shell::PagedList selected_;
};

// Option and button names the lists set.
inline constexpr const char* kAllStates = "obtnAllStates";
inline constexpr const char* kSelectStates = "obtnSelectStates";
inline constexpr const char* kIncludeStates = "obtnIncludeStates";
inline constexpr const char* kExcludeStates = "obtnExcludeStates";

}  // namespace job_kit
