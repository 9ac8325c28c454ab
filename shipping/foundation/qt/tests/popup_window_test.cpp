// The windowed pop-up under the offscreen platform: the text with "Press any key..." in the
// current language, the colours of its escape sequence filling the desktop, a typed character or
// the time-out closing it, and popup_show reaching it once pop-ups go to windows.
#include "foundation/qt/popup_window.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using foundation_qt::PopupWindow;

const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

class PopupWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "foundation_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void TearDown() override {
    ::unsetenv("KESMOOR_LANG");
    foundation::popup_set_presenter(nullptr);
  }
};

TEST_F(PopupWindowTest, TextInItsColoursOverTheDesktop) {
  PopupWindow window("\x1b[1;33;44mOut of memory\x1b[31;40m", 60000);
  EXPECT_EQ(window.shown_text(), "Out of memory\n\nPress any key...");
  EXPECT_EQ(window.colors().text, 11);       // bright yellow
  EXPECT_EQ(window.colors().background, 4);  // navy in the pop-up's palette
  window.show();
  QImage image = window.grab().toImage();
  EXPECT_EQ(QColor(image.pixel(image.width() - 3, image.height() - 3)), QColor(0, 0, 128));
  int yellow = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) yellow += QColor(image.pixel(x, y)) == QColor(255, 255, 0) ? 1 : 0;
  }
  EXPECT_GT(yellow, 20);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(PopupWindowTest, GermanAndLanguagesWithoutTheirOwnText) {
  ::setenv("KESMOOR_LANG", "deu", 1);
  EXPECT_EQ(PopupWindow("Fehler", 10).shown_text(), "Fehler\n\nBeliebige Taste druecken...");
  ::setenv("KESMOOR_LANG", "ITA", 1);
  EXPECT_EQ(PopupWindow("Errore", 10).shown_text(), "Errore\n\n*...");
}

TEST_F(PopupWindowTest, ATypedCharacterClosesIt) {
  PopupWindow window("Press", 60000);
  window.show();
  QTest::keyClick(&window, Qt::Key_Shift);  // no character
  EXPECT_FALSE(window.done());
  QTest::keyClick(&window, Qt::Key_A);
  EXPECT_TRUE(window.done());
}

TEST_F(PopupWindowTest, TheTimeOutClosesItAndPopupShowReturns) {
  foundation_qt::use_popup_windows();
  auto start = std::chrono::steady_clock::now();
  foundation::popup_show("Timed", 80);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(70));
  EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
