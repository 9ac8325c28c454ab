/*
 * Joins two paged list views to one StatePages model. A mark, key or scroll goes to the model
 * first and the caller's refresh follows, while a double click goes through the caller's click.
 * PaintStateLists is the way back, copying rows and bar values from the model into the views. The
 * refreshing flag keeps bar events raised by that copying from reaching the model again.
 */
#include "state_list_views.h"

#include <utility>

namespace masters_qt {

int ListKey(int qt_key) {
  // Qt gives the main Return key and the keypad's Enter separate codes; both become 13 here.
  if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) return 13;
  if (qt_key == Qt::Key_Space) return 32;
  return 0;
}

// The handlers hold lists and refreshing by reference, so both have to outlive the views' use of
// them. A copied flag would stay at its value from connection time; click and refresh are copied.
void ConnectStateLists(shell_qt::PagedListView& available, shell_qt::PagedListView& chosen, job_kit::StatePages& lists,
                       std::function<void(const char* button)> click, std::function<void()> refresh,
                       const bool& refreshing) {
  available.set_handlers({
      [&lists, refresh](int row) {
        lists.ClickAvailable(row);
        refresh();
      },
      [click](int) { click("btnAddStates"); },
      [&lists, refresh](int row, int key) {
        lists.KeyAvailable(row, ListKey(key));
        refresh();
      },
      [&lists, refresh, &refreshing](int value) {
        if (refreshing) return;
        // The model takes both positions at once, so the bar that did not move passes its stored
        // value: vertical moved to 3 with horizontal at 2 gives ScrollAvailable(3, 2).
        lists.ScrollAvailable(value, lists.hscrlSelectStates.value);
        refresh();
      },
      [&lists, refresh, &refreshing](int value) {
        if (refreshing) return;
        lists.ScrollAvailable(lists.vscrlSelectStates.value, value);
        refresh();
      },
  });
  chosen.set_handlers({
      [&lists, refresh](int row) {
        lists.ClickSelected(row);
        refresh();
      },
      [click](int) { click("btnRemoveStates"); },
      [&lists, refresh](int row, int key) {
        lists.KeySelected(row, ListKey(key));
        refresh();
      },
      [&lists, refresh, &refreshing](int value) {
        if (refreshing) return;
        lists.ScrollSelected(value, lists.hscrlSelectedStates.value);
        refresh();
      },
      [&lists, refresh, &refreshing](int value) {
        if (refreshing) return;
        lists.ScrollSelected(lists.vscrlSelectedStates.value, value);
        refresh();
      },
  });
}

void PaintStateLists(shell_qt::PagedListView& available, shell_qt::PagedListView& chosen,
                     const job_kit::StatePages& lists) {
  available.Paint(lists.available_rows());
  available.SetVertical(lists.vscrlSelectStates.maximum, lists.vscrlSelectStates.large_change,
                        lists.vscrlSelectStates.value);
  available.SetHorizontal(lists.hscrlSelectStates.maximum, lists.hscrlSelectStates.large_change,
                          lists.hscrlSelectStates.value);
  chosen.Paint(lists.selected_rows());
  chosen.SetVertical(lists.vscrlSelectedStates.maximum, lists.vscrlSelectedStates.large_change,
                     lists.vscrlSelectedStates.value);
  chosen.SetHorizontal(lists.hscrlSelectedStates.maximum, lists.hscrlSelectedStates.large_change,
                       lists.hscrlSelectedStates.value);
}

}  // namespace masters_qt
