// The report form's two state lists on the job kit's state pages, 12 rows each: the available
// states (the shell's StateTable) and the selected states, with at most 62 states included (the
// selected ones and those marked for adding), Add and Remove, and the card's codes turned back
// into the selected list.
//
// A marked row of the selected list shows white on navy right after its click and yellow on navy
// whenever the list is drawn again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "masters/job_kit/state_pages.h"

namespace reports {

inline constexpr int kStateRows = 12;
// 1935 twips at one character per 90 twips.
inline constexpr int kStateRowCharacters = 1935 / 90;
inline constexpr int16_t kMaxIncludedStates = 62;

class ReportStateLists : public job_kit::StatePages {
 public:
  // focus: the form's control that holds the focus, which a click past the selected list moves.
  ReportStateLists(shell::ShellState& state, shell::FormControls& controls, const job_kit::FormBoxes& boxes,
                   const std::string& title, std::string& focus);

  // The form's name for the kit's count: states selected plus states marked for adding.
  int32_t& IncludedStateCount = StateCount;

  // Once the state table is loaded: an empty selected list and the available bars.
  void Start();

  // --- Procedures ---
  // All four bars to 0, no mark left in the table, the first 12 states shown.
  void ShowAvailableStates();
  // The selected list empty, its counts 0, its bars at rest and Remove off.
  void ClearSelectedStates();
  // Kind 0 or 2: both lists with their bars; any other kind does nothing.
  void EnableStateLists(int16_t kind, bool enabled);
  // The selected list drawn again from entry top.
  void RedrawSelected(int top);
  // count codes of the card's state text into the selected list, sorted; false after the message
  // for a code the state table does not know (the states converted before it stay).
  bool ConvertCardStates(std::string_view codes, int32_t count);

  // --- Events ---
  void ClickAvailable(int row) override;
  void ClickSelectedRow(int row);
  void KeySelectedRow(int row, int key);
  void AddStates() override;
  void RemoveStates() override;
  void ScrollSelectedBars(int vertical, int horizontal);

  // --- What the view draws ---
  shell::RowColours SelectedRowColours(int row) const;
  // A row's whole text, neither shifted nor cut; empty for an empty row.
  std::string AvailableToolTip(int row) const;
  std::string SelectedToolTip(int row) const;

 private:
  std::string& focus_;
  std::array<bool, kStateRows> clicked_{};
};

}  // namespace reports
