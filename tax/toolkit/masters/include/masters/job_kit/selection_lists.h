// The state selection lists of the zip job window and of the report window on the shared state
// pages (state_pages.h): the limits of marking under Include and Exclude, Add with its question
// at the limit, Remove, and a card's codes turned back into the selected list. The windows own
// their option buttons; the lists read which of Include and Exclude is chosen, and Add's Cancel
// hands the choice of Include back to the window, whose handler runs as for a click.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "masters/job_kit/state_pages.h"

namespace job_kit {

struct SelectionListSetup {
  int rows = kListRows;
  int16_t max_states = 60;
  // The jobs that change the master files refuse to exclude every state counted.
  bool refuse_excluding_all = false;
  int available_reach = 15;  // hscrlSelectStates' maximum and step
  int available_step = 10;
  std::function<void()> choose_include;
};

class SelectionLists : public StatePages {
 public:
  SelectionLists(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes, const std::string& title,
                 SelectionListSetup setup);

  // Once the state table is loaded: an empty selected list and the available bars.
  void Start();

  // --- Procedures ---
  void ResetAvailableList() { ResetMarks(); }
  void ClearSelectedList() { EmptyChosen(); }
  void EnableStateList(StateList list, bool enabled) { EnableList(list, enabled); }
  // Rebuilds SelectedStates from the card's codes (count of them in codes); false after its
  // message, the list as it was.
  bool ConvertCardStates(std::string_view codes, int32_t count);

  // --- Events ---
  void ClickAvailable(int row) override;
  void AddStates() override;
  void RemoveStates() override;

  SelectionListSetup& setup() { return setup_; }

 private:
  bool Including() const { return controls_.set(kIncludeStates); }
  void Refuse(const std::string& text);

  SelectionListSetup setup_;
};

}  // namespace job_kit
