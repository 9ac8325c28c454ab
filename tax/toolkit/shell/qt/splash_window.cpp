#include "splash_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "logo.h"
#include "main_window.h"
#include "shell/main_window_layout.h"

namespace shell_qt {

SplashWindow::SplashWindow(MainWindow& main_window, int milliseconds)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), main_window_(main_window) {
  setObjectName("frmToolkitIntro");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kProgramCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLogo(this), 0, Qt::AlignHCenter);
  auto* label = new QLabel(kProgramCaption, this);
  label->setObjectName("lblProduct");
  layout->addWidget(label, 0, Qt::AlignHCenter);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("QWidget#frmToolkitIntro { background: white; border: 2px solid #1f3f7f; }");
  adjustSize();
  const shell::Point at = shell::CentreOn(main_window.width(), main_window.height(), width(), height());
  move(at.x, at.y);

  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, &QWidget::close);
  timer->start(milliseconds);
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  main_window_.state().FormMode = shell::kModeMainWindow;
  main_window_.show();
}

}  // namespace shell_qt
