// The progress window on the offscreen platform, driven by the load progress arithmetic.
#include "progress_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include "shell_fixture.h"

namespace shell_qt {
namespace {

// Settings directories of its own like every test, though the window reads none.
class ProgressWindowTest : public shell::testing::ShellTest {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "toolkit_shell_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  }
};

TEST_F(ProgressWindowTest, LoadPlacesItAgainstTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ProgressWindow window;
  EXPECT_EQ(window.width(), std::lround(screen.width() * 0.25));
  EXPECT_EQ(window.height(), std::lround(screen.height() * 0.1));
  EXPECT_EQ(window.x(), std::lround((screen.width() - screen.width() * 0.25) / 2));
  EXPECT_EQ(window.y(), ProgressWindow::kDesignedTop);
  for (int i = 0; i < shell::kProgressPictureCount; ++i) EXPECT_TRUE(window.picture(i)->isHidden()) << i;
}

TEST_F(ProgressWindowTest, ShowsWhatTheArithmeticSays) {
  ProgressWindow* shown = nullptr;
  shell::LoadProgress progress([&] {
    auto window = std::make_unique<ProgressWindow>();
    shown = window.get();
    return window;
  });
  progress.show();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  progress.set_line_count(100);
  progress.before_line(25);
  EXPECT_EQ(shown->windowTitle(), "Loading, Please Wait... 25%");
  progress.after_line(25);
  EXPECT_EQ(shown->windowTitle(), "");
  EXPECT_FALSE(shown->picture(0)->isHidden());
  EXPECT_TRUE(shown->picture(1)->isHidden());  // one picture a call, however far the load went
  progress.after_line(100);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_FALSE(shown->picture(1)->isHidden());
  progress.done();
  EXPECT_FALSE(progress.loaded());
}

}  // namespace
}  // namespace shell_qt
