// The state of a form's controls as its presenter keeps it; the widgets show it and hand the
// user's changes back. A presenter that sets a control from code runs that control's handler
// itself, as the user's change would.
#pragma once

#include <string>
#include <vector>

namespace dmtest {

struct TextBox {
  std::string text;
  bool enabled = true;
  int selection_start = 0;
  int selection_length = 0;
};

// A drop-down list or a list box: its entries and the selected index, -1 for none.
struct ListControl {
  std::vector<std::string> items;
  int index = -1;
  bool enabled = true;

  void Clear() {
    items.clear();
    index = -1;
  }
  // The selected entry's text, empty when none is selected.
  std::string Text() const { return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : ""; }
};

// A list whose entries are selected each on its own.
struct MultiSelectList {
  std::vector<std::string> items;
  std::vector<bool> selected;
  int index = -1;  // the entry last clicked

  void DeselectAll() { selected.assign(items.size(), false); }
};

struct CheckBox {
  bool checked = false;
  bool enabled = true;
};

}  // namespace dmtest
