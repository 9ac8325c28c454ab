// Selecting or clearing every item of a list box (the select-all check boxes).
#pragma once

namespace shell {

// What the procedure needs of a list box that allows several selected items.
class SelectableList {
 public:
  virtual ~SelectableList() = default;
  virtual int item_count() const = 0;
  virtual void set_selected(int index, bool selected) = 0;
};

void SetListSelection(SelectableList& list, bool selected);

}  // namespace shell
