// The two state lists of a job form: the available states (the shell's StateTable, whose
// entries' Selected flags are the marks) and the chosen states (SelectedStates), 13 rows each on
// a shell::PagedList, with the Add and Remove buttons, the All/Selected and Include/Exclude
// options and the conversion of a parameter card's codes back into the chosen list.
//
// The product and tax master forms share it; each names its report mode, and whether converted
// codes are sorted and how far the chosen list's horizontal bar then reaches. At most MaxStates
// (62) states are chosen in every mode: the card and StateCodeString hold no more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "masters/job_kit/form_boxes.h"
#include "masters/job_kit/form_controls.h"
#include "masters/job_kit/scroll_bar.h"
#include "shell/paged_list.h"
#include "shell/shell_state.h"

namespace job_kit {

inline constexpr int kListRows = 13;
inline constexpr int kStateRowChars = 22;  // 1935 twips at 90 a character
inline constexpr int16_t kMaxStates = 62;
inline constexpr int16_t kStateCodeLength = 125;

struct StateListSetup {
  bool report_mode = false;       // the report job: no exclude-all checks
  bool sort_converted = true;     // converted codes come back sorted by numeric code
  int converted_bar = 12;         // the chosen list's horizontal maximum and step after a conversion
  std::string add_question_title = "Load Product Master";
};

class StateLists {
 public:
  StateLists(shell::ShellState& state, FormControls& controls, const FormBoxes& boxes, const std::string& title,
             StateListSetup setup);

  // After the state table was loaded: the limits, an empty chosen list, the bars and the rows.
  void Load();

  // --- Procedures ---
  void DisplayAvailableStates(int first);
  void DisplaySelectedStates(int first);
  void ResetAvailableStates();
  void ClearSelectedStates();
  int FindSelectedState(std::string_view alpha_code) const;
  // Rebuilds SelectedStates from StateCodeString and StateCount; false after its message.
  bool ConvertStateCodes();
  void SetListsEnabled(bool enabled);
  // The alpha (or, for the tax cards, the numeric) codes of SelectedStates joined, blank padded
  // to StateCodeLength; with their count.
  enum class Codes { alpha, numeric };
  void RebuildCodeString(Codes codes = Codes::alpha);
  bool ChosenEmpty() const;

  // --- Events ---
  void ClickAvailable(int row);
  void ClickSelected(int row);
  // Space clicks the row; Enter clicks it and then adds (available) or removes (chosen).
  void KeyAvailable(int row, int key);
  void KeySelected(int row, int key);
  void AddStates();
  void RemoveStates();
  void ScrollAvailable(int vertical, int horizontal);
  void ScrollSelected(int vertical, int horizontal);
  // An option chosen by the user or set by the code: its rules run when it was not set yet.
  void ChooseOption(std::string_view option);

  // --- The form's members ---
  std::vector<shell::StateEntry> SelectedStates;
  int32_t StateCount = 0;
  int16_t MarkedSelectedCount = 0;
  int16_t MaxStates = kMaxStates;
  int16_t StateCodeLength = kStateCodeLength;
  std::string StateCodeString;
  char InclExclFlag = 'I';

  ScrollBar vscrlSelectStates, hscrlSelectStates, vscrlSelectedStates, hscrlSelectedStates;
  const shell::PagedList& available_rows() const { return available_; }
  const shell::PagedList& selected_rows() const { return selected_; }
  StateListSetup& setup() { return setup_; }

 private:
  shell::PagedEntry AvailableEntry(int index) const;
  shell::PagedEntry SelectedEntry(int index) const;
  int ChosenCount() const;
  void SetChosenBars();
  void AfterListChange();
  void RunOptionRules(std::string_view option);

  shell::ShellState& state_;
  FormControls& controls_;
  const FormBoxes& boxes_;
  const std::string& title_;
  StateListSetup setup_;
  shell::PagedList available_{kListRows, kStateRowChars};
  shell::PagedList selected_{kListRows, kStateRowChars};
};

// Option and button names the lists set.
inline constexpr const char* kAllStates = "obtnAllStates";
inline constexpr const char* kSelectStates = "obtnSelectStates";
inline constexpr const char* kIncludeStates = "obtnIncludeStates";
inline constexpr const char* kExcludeStates = "obtnExcludeStates";

}  // namespace job_kit
