// The time-out edit with its spin control: the edit holds the text as typed (checked when the
// dialog closes), the arrows step the number it holds within 0 to 32767.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace cardpipe_pages {

class TimeoutField : public QWidget {
 public:
  explicit TimeoutField(QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

 private:
  void Step(int delta);

  QLineEdit* edit_;    // 237
  QToolButton* up_;    // 236, upper half
  QToolButton* down_;  // 236, lower half
};

}  // namespace cardpipe_pages
