// The application the widget tests run in, on the offscreen platform unless the run chose another,
// and the pictures they save of each page and dialog when SCREENSHOT_DIR is set.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace cardpipe_pages_test {

inline const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "cardpipe_pages_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  }
};

// Saves what widget shows as <SCREENSHOT_DIR>/<name>.png; nothing without SCREENSHOT_DIR.
inline void SaveScreenshot(QWidget& widget, const char* name) {
  const char* directory = std::getenv("SCREENSHOT_DIR");
  if (directory == nullptr || *directory == '\0') return;
  QDir().mkpath(directory);
  widget.adjustSize();
  widget.show();
  QApplication::processEvents();
  const QString path = QDir(directory).filePath(QString(name) + ".png");
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

}  // namespace cardpipe_pages_test
