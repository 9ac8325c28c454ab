// The rows of a paged list on screen: a column of labels (two when the rows carry a detail), a
// vertical bar at their right and, when asked for, a horizontal bar under the last column. It
// paints what a shell::PagedList filled and hands row clicks, double-clicks, keys and bar moves to
// the form's model; it keeps no entries of its own.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "shell/paged_list.h"

class QLabel;
class QScrollBar;

namespace shell_qt {

class PagedListView : public QWidget {
 public:
  struct Handlers {
    std::function<void(int row)> clicked;
    std::function<void(int row)> double_clicked;
    std::function<void(int row, int key)> key_pressed;  // Qt::Key values; the key is swallowed
    std::function<void(int value)> vertical_moved;
    std::function<void(int value)> horizontal_moved;
  };

  // row_height in pixels; a horizontal bar only when with_horizontal_bar; a second column of
  // detail_width pixels for the rows' details when detail_width is above 0.
  PagedListView(int rows, int row_width, int row_height, bool with_horizontal_bar, QWidget* parent = nullptr,
                int detail_width = 0);

  void set_handlers(Handlers handlers) { handlers_ = std::move(handlers); }
  void Paint(const shell::PagedList& list);
  // Bars as the model sets them; a value set here reaches the handlers as a user's move does.
  void SetVertical(int maximum, int large_change, int value);
  void SetHorizontal(int maximum, int large_change, int value);
  void SetRowToolTip(int row, const QString& tip);

  int row_count() const { return static_cast<int>(rows_.size()); }
  QLabel* row(int index) const { return rows_.at(static_cast<size_t>(index)); }
  // The detail column's label of a row, null without that column.
  QLabel* detail(int index) const { return details_.empty() ? nullptr : details_.at(static_cast<size_t>(index)); }
  QScrollBar* vertical_bar() const { return vertical_; }
  QScrollBar* horizontal_bar() const { return horizontal_; }

 private:
  class RowLabel;
  std::vector<QLabel*> rows_;
  std::vector<QLabel*> details_;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  Handlers handlers_;
};

}  // namespace shell_qt
