#include "sub_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace shell_qt {

QMdiSubWindow* OpenSubWindow(QMdiArea* area, QWidget* form) {
  // The place the form's load gave itself, within the area.
  const QRect placed = form->geometry();
  QMdiSubWindow* window = area->addSubWindow(form);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A form that closes itself (its own Exit) takes its frame with it.
  QObject::connect(form, &QObject::destroyed, window, &QMdiSubWindow::close);
  window->show();
  const QSize frame = window->size() - form->size();
  const QSize room = area->viewport()->size();
  const QSize size = (placed.size() + frame).boundedTo(room).expandedTo(form->minimumSizeHint() + frame);
  QPoint at = placed.topLeft();
  at.setX(std::max(0, std::min(at.x(), room.width() - size.width())));
  at.setY(std::max(0, std::min(at.y(), room.height() - size.height())));
  window->setGeometry(QRect(at, size));
  return window;
}

}  // namespace shell_qt
