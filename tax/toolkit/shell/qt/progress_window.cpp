#include "progress_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace shell_qt {

ProgressWindow::ProgressWindow(QWidget* parent) : QWidget(parent, Qt::Dialog), frame_(new QFrame(this)) {
  setObjectName("frmProgress");
  frame_->setObjectName("Frame1");
  frame_->setFrameShape(QFrame::Box);
  auto* row = new QHBoxLayout(frame_);
  row->setSpacing(2);
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    auto* picture = new QFrame(frame_);
    picture->setObjectName(QString("picProgress%1").arg(i));
    picture->setAutoFillBackground(true);
    picture->setBackgroundRole(QPalette::Highlight);
    picture->setVisible(false);
    // Hidden pictures keep their place, so the row fills from the left.
    QSizePolicy policy = picture->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    picture->setSizePolicy(policy);
    row->addWidget(picture);
    pictures_[i] = picture;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_);

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const shell::ProgressGeometry g = shell::ProgressWindowGeometry(screen.width(), screen.height(), kDesignedTop);
  setGeometry(static_cast<int>(std::lround(g.left)), static_cast<int>(std::lround(g.top)),
              static_cast<int>(std::lround(g.width)), static_cast<int>(std::lround(g.height)));
}

void ProgressWindow::set_caption(std::string_view caption) {
  setWindowTitle(QString::fromLatin1(caption.data(), static_cast<int>(caption.size())));
}

void ProgressWindow::set_visible(bool visible) { setVisible(visible); }

void ProgressWindow::show_picture(int index) {
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  pictures_[static_cast<std::size_t>(index)]->setVisible(true);
  pictures_[static_cast<std::size_t>(index)]->repaint();
}

void ProgressWindow::hide_pictures() {
  for (QFrame* picture : pictures_) picture->setVisible(false);
}

shell::ProgressViewFactory ProgressWindowFactory() {
  return [] { return std::make_unique<ProgressWindow>(); };
}

}  // namespace shell_qt
