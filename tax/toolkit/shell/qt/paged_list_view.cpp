#include "paged_list_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "qt_text.h"

namespace shell_qt {

namespace {

QColor FromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// A row that reports its clicks and keys by its index.
class PagedListView::RowLabel : public QLabel {
 public:
  RowLabel(PagedListView* view, int index) : QLabel(view), view_(view), index_(index) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Box);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    if (view_->handlers_.clicked) view_->handlers_.clicked(index_);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    if (view_->handlers_.double_clicked) view_->handlers_.double_clicked(index_);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (view_->handlers_.key_pressed) view_->handlers_.key_pressed(index_, event->key());
    event->accept();
  }

 private:
  PagedListView* view_;
  int index_;
};

PagedListView::PagedListView(int rows, int row_width, int row_height, bool with_horizontal_bar, QWidget* parent,
                             int detail_width)
    : QWidget(parent) {
  const int bar = 16;
  const int detail = std::max(detail_width, 0);
  for (int i = 0; i < rows; ++i) {
    auto* label = new RowLabel(this, i);
    label->setGeometry(0, i * row_height, row_width, row_height);
    rows_.push_back(label);
    if (detail == 0) continue;
    auto* second = new RowLabel(this, i);
    second->setGeometry(row_width, i * row_height, detail, row_height);
    details_.push_back(second);
  }
  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setGeometry(row_width + detail, 0, bar, rows * row_height);
  QObject::connect(vertical_, &QScrollBar::valueChanged, this, [this](int value) {
    if (handlers_.vertical_moved) handlers_.vertical_moved(value);
  });
  int height = rows * row_height;
  if (with_horizontal_bar) {
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    if (detail > 0) {
      horizontal_->setGeometry(row_width, height, detail, bar);
    } else {
      horizontal_->setGeometry(0, height, row_width, bar);
    }
    QObject::connect(horizontal_, &QScrollBar::valueChanged, this, [this](int value) {
      if (handlers_.horizontal_moved) handlers_.horizontal_moved(value);
    });
    height += bar;
  }
  setFixedSize(row_width + detail + bar, height);
  shell::PagedList empty(rows);
  Paint(empty);
}

void PagedListView::Paint(const shell::PagedList& list) {
  for (int i = 0; i < row_count(); ++i) {
    QLabel* label = rows_[static_cast<size_t>(i)];
    const shell::PagedRow blank;
    const shell::PagedRow& shown = i < list.row_count() ? list.row(i) : blank;
    label->setText(ToQt(shown.text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, FromBgr(shown.colours.background));
    palette.setColor(QPalette::WindowText, FromBgr(shown.colours.text));
    label->setPalette(palette);
    if (details_.empty()) continue;
    // A row's two columns are marked together.
    QLabel* second = details_[static_cast<size_t>(i)];
    second->setText(ToQt(shown.detail));
    second->setPalette(palette);
  }
}

void PagedListView::SetVertical(int maximum, int large_change, int value) {
  vertical_->setRange(0, maximum);
  vertical_->setPageStep(large_change);
  vertical_->setValue(value);
}

void PagedListView::SetHorizontal(int maximum, int large_change, int value) {
  if (!horizontal_) return;
  horizontal_->setRange(0, maximum);
  horizontal_->setPageStep(large_change);
  horizontal_->setValue(value);
}

void PagedListView::SetRowToolTip(int row, const QString& tip) { rows_.at(static_cast<size_t>(row))->setToolTip(tip); }

}  // namespace shell_qt
