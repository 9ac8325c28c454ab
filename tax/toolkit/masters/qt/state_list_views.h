// What the job forms' windows do alike with the two state lists: the keys the lists take, the
// handlers of the list views, and the rows and bars shown again after each event.
#pragma once

#include <functional>

#include "masters/job_kit/state_pages.h"
#include "paged_list_view.h"

namespace masters_qt {

// The key as the lists take it: Enter 13, Space 32, every other key 0 (swallowed).
int ListKey(int qt_key);

// Handlers of the available and chosen views over lists: a click marks a row, a double click
// moves the marked rows with click("btnAddStates") or click("btnRemoveStates") (the window's own
// click, which shows the form again), a key goes to the list, and a bar the user moves scrolls it.
// A bar moved while the window is refreshing is the window's own move and does nothing.
void ConnectStateLists(shell_qt::PagedListView& available, shell_qt::PagedListView& chosen, job_kit::StatePages& lists,
                       std::function<void(const char* button)> click, std::function<void()> refresh,
                       const bool& refreshing);

// The lists' rows and bars shown as the model leaves them.
void PaintStateLists(shell_qt::PagedListView& available, shell_qt::PagedListView& chosen,
                     const job_kit::StatePages& lists);

}  // namespace masters_qt
