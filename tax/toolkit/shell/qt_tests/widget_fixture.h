// What the widget tests share: the offscreen application, an answerer for the real modal message
// boxes the windows show, and screenshots into $SCREENSHOT_DIR when it is set.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "shell_fixture.h"

class QWidget;

namespace shell_qt::testing {

// Answers every message box that becomes the active modal widget: with the scripted buttons in
// order, then with each box's default button.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer();
  void Script(std::vector<QMessageBox::StandardButton> answers);

  struct Box {
    QString title;
    QString text;
  };
  std::vector<Box> boxes;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::deque<QMessageBox::StandardButton> answers_;
};

// What a user would find cut or covered on the window as it is shown: each label, button and
// list box smaller than its whole text at the window's font, and each two shown siblings that
// overlap.
std::vector<std::string> LayoutFaults(QWidget* window);
// The same for a form opened as the program opens it, in a main window area of the size a 1024
// by 768 screen leaves it; the form is taken out of the area again after.
std::vector<std::string> LayoutFaultsOpened(QWidget* form);

class WidgetTest : public shell::testing::ShellTest {
 protected:
  static void SetUpTestSuite();
  // Lets queued work (deferred activations, closes) run.
  static void Settle();
  // Saves the widget's picture as name.png under $SCREENSHOT_DIR.
  static void Screenshot(QWidget* widget, const char* name);

  BoxAnswerer answerer_;
};

}  // namespace shell_qt::testing
