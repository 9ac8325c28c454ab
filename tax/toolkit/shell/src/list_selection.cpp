#include "shell/list_selection.h"

namespace shell {

void SetListSelection(SelectableList& list, bool selected) {
  for (int i = 0; i < list.item_count(); ++i) list.set_selected(i, selected);
}

}  // namespace shell
