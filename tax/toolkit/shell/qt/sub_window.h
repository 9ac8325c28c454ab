// A form opened as a child window of the main window's area: at the place its load gave itself,
// within the area where it fits, but never smaller than its controls need (the area scrolls to
// what lies beyond it).
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace shell_qt {

QMdiSubWindow* OpenSubWindow(QMdiArea* area, QWidget* form);

}  // namespace shell_qt
