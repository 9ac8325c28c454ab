#include "widget_fixture.h"

#include <stdlib.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QTimerEvent>
#include <QWidget>

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace shell_qt::testing {

BoxAnswerer::BoxAnswerer() { startTimer(5); }

void BoxAnswerer::Script(std::vector<QMessageBox::StandardButton> answers) {
  answers_.assign(answers.begin(), answers.end());
}

void BoxAnswerer::timerEvent(QTimerEvent*) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  boxes.push_back({box->windowTitle(), box->text()});
  QAbstractButton* button = nullptr;
  if (!answers_.empty()) {
    button = box->button(answers_.front());
    answers_.pop_front();
  }
  if (!button) button = box->defaultButton();
  if (!button) button = box->buttons().value(0);
  button->click();
}

void WidgetTest::SetUpTestSuite() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "toolkit_shell_widget_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
}

void WidgetTest::Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void WidgetTest::Screenshot(QWidget* widget, const char* name) {
  const char* dir = std::getenv("SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  widget->grab().save(QString("%1/%2.png").arg(dir, name));
}

}  // namespace shell_qt::testing
