// The two state lists of the product and tax master forms on the shared state pages
// (state_pages.h), with their Add and Remove rules, the All/Selected and Include/Exclude options
// and the conversion of a parameter card's codes back into the chosen list.
//
// The product and tax master forms share it; each names its report mode, and whether converted
// codes are sorted and how far the chosen list's horizontal bar then reaches. At most MaxStates
// (62) states are chosen in every mode: the card and StateCodeString hold no more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "masters/job_kit/state_pages.h"

namespace job_kit {

inline constexpr int16_t kMaxStates = kCardStateCodes;
inline constexpr int16_t kStateCodeLength = 125;

struct StateListSetup {
  bool report_mode = false;       // the report job: no exclude-all checks
  bool sort_converted = true;     // converted codes come back sorted by numeric code
  int converted_bar = 12;         // the chosen list's horizontal maximum and step after a conversion
  std::string add_question_title = "Load Product Master";
};

class StateLists : public StatePages {
 public:
  StateLists(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes, const std::string& title,
             StateListSetup setup);

  // After the state table was loaded: the limits, an empty chosen list, the bars and the rows.
  void Load();

  // --- Procedures ---
  void ResetAvailableStates();
  void ClearSelectedStates();
  // Rebuilds SelectedStates from StateCodeString and StateCount; false after its message.
  bool ConvertStateCodes();
  void SetListsEnabled(bool enabled);
  // The alpha (or, for the tax cards, the numeric) codes of SelectedStates joined, blank padded
  // to StateCodeLength; with their count.
  enum class Codes { alpha, numeric };
  void RebuildCodeString(Codes codes = Codes::alpha);

  // --- Events ---
  void ClickAvailable(int row) override;
  void AddStates() override;
  void RemoveStates() override;
  // An option chosen by the user or set by the code: its rules run when it was not set yet.
  void ChooseOption(std::string_view option);

  // --- The form's members ---
  int16_t StateCodeLength = kStateCodeLength;
  std::string StateCodeString;
  char InclExclFlag = 'I';

  StateListSetup& setup() { return setup_; }

 private:
  void RunOptionRules(std::string_view option);

  StateListSetup setup_;
};

}  // namespace job_kit
