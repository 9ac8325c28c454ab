// QtWindow under the offscreen platform: texts painted and replaced, messages from other threads
// in order on the window's thread, sent messages answered, timers, the quit code, and real modal
// message boxes with their buttons, default and answers.
#include "platform/qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "platform/qt_display.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // The leak checker looks this function up by name at run time, so it must stay visible outside
  // the program. Without a sanitizer nothing calls it.
  return "leak:libfontconfig.so\n";
}

namespace {

using namespace platform;

// Widget tests need no display: the offscreen platform, unless the run chose another.
const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

class QtWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv, so they must live as long as it does. Locals
    // would be gone when this function returns.
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  }
};

// Dark pixels (text) in a rectangle of what the window shows.
int dark_pixels(QWidget& widget, QRect area) {
  // grab() renders the widget through its paintEvent, so the window need not be shown.
  QImage image = widget.grab().toImage();
  int count = 0;
  // bottom() is the last row inside the rectangle: for a top of 8 and a height of 24 it is 31,
  // hence the <= here and for the columns.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 96) ++count;
    }
  }
  return count;
}

// Runs check on the GUI thread as soon as a modal box is up, then lets it go on.
void when_box_shows(std::function<void(QMessageBox*)> check) {
  // message_box does not return while its box is open, so the check is started beforehand. The
  // box's own event loop keeps this timer running.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Not up yet: the next tick looks again.
    if (!box || !box->isVisible()) return;
    // Stopped before the check so that it runs only once. The timer is deleted later because this
    // code runs inside its own signal.
    timer->stop();
    timer->deleteLater();
    check(box);
  });
  timer->start(5);
}

TEST_F(QtWindowTest, ADisplayOrAChosenPlatformAllowsWindows) {
  // Says only that setenv succeeded. A platform chosen by the run is kept, as the call does not
  // overwrite.
  EXPECT_TRUE(kOffscreen);
  EXPECT_TRUE(qt_display_available());
}

TEST_F(QtWindowTest, TextsArePaintedAndReplacedAtTheirPoint) {
  QtWindow window;
  window.resize(400, 120);
  window.draw_text(4, 10, "Processing record 1 of 20");
  // draw_text only queues the repaint, so events are processed before the pixels are counted.
  QCoreApplication::processEvents();
  QRect line(0, 8, 400, 24);
  int first = dark_pixels(window, line);
  EXPECT_GT(first, 20);
  EXPECT_EQ(dark_pixels(window, QRect(0, 60, 400, 40)), 0);

  window.draw_text(4, 10, "1");
  QCoreApplication::processEvents();
  int replaced = dark_pixels(window, line);
  EXPECT_GT(replaced, 0);
  // One character replaces 25. Had the old text stayed underneath, the count would not have
  // dropped.
  EXPECT_LT(replaced, first / 4);

  // The thread is joined first, so its queued update is already there when events are processed.
  std::thread([&] { window.draw_text(4, 70, "Processing record 2 of 20"); }).join();
  QCoreApplication::processEvents();
  EXPECT_GT(dark_pixels(window, QRect(0, 68, 400, 24)), 20);
}

TEST_F(QtWindowTest, MessagesFromAnyThreadReachTheHandlerInOrderUntilQuit) {
  QtWindow window;
  std::vector<uint32_t> handled;
  std::vector<std::thread::id> threads;
  window.set_handler([&](uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    // The sum shows that all three values arrive: the posts carry 0 to 4 in wparam, so the handler
    // must record WM_USER to WM_USER + 4.
    handled.push_back(message + static_cast<uint32_t>(wparam) + static_cast<uint32_t>(lparam));
    threads.push_back(std::this_thread::get_id());
    return 0;
  });
  std::thread poster([&] {
    for (uint32_t i = 0; i < 5; ++i) window.post_message(WM_USER, i, 0);
    // Queued behind the five messages, so run() can return only after they have been handled.
    window.post_quit(7);
  });
  EXPECT_EQ(window.run(), 7);
  poster.join();
  EXPECT_EQ(handled, (std::vector<uint32_t>{WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(QtWindowTest, SendingWaitsForTheHandlersResult) {
  QtWindow window;
  window.set_handler([](uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    return message == WM_USER + 1 ? static_cast<intptr_t>(wparam) * 2 : 0;
  });
  EXPECT_EQ(window.send_message(WM_USER + 1, 4, 0), 8);  // own thread: at once
  intptr_t answer = 0;
  std::thread sender([&] {
    answer = window.send_message(WM_USER + 1, 21, 0);
    // Posted only after the answer has arrived, since the loop in run() must stay alive to serve
    // the sender: 21 comes back as 42.
    window.post_quit(0);
  });
  EXPECT_EQ(window.run(), 0);
  sender.join();
  EXPECT_EQ(answer, 42);
}

TEST_F(QtWindowTest, ASenderGetsZeroWhenTheWindowGoesFirst) {
  auto window = std::make_unique<QtWindow>();
  // The handler would give 5, so the 0 expected below can only come from the dropped event.
  window->set_handler([](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 5; });
  std::atomic<bool> sending{false};
  intptr_t answer = -1;
  std::thread sender([&] {
    sending = true;
    answer = window->send_message(WM_USER, 0, 0);
  });
  while (!sending) std::this_thread::yield();
  // The flag is set just before send_message, and the pause gives that call time to queue its
  // event. No event loop runs here, so it stays unhandled.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  window.reset();
  sender.join();
  EXPECT_EQ(answer, 0);
}

TEST_F(QtWindowTest, TimersTickUntilKilled) {
  QtWindow window;
  int ticks = 0;
  window.set_handler([&](uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    // Only ticks of timer 1010 are counted, and the third one kills it from inside the handler.
    if (message == WM_TIMER && wparam == 1010 && ++ticks == 3) {
      EXPECT_TRUE(window.kill_timer(1010));
      // 100 ms is room for about six more ticks of 15 ms, so a timer that was still running would
      // push the count past 3.
      QTimer::singleShot(100, [&] { window.post_quit(0); });
    }
    return 0;
  });
  // An id that was never set, or was already killed as at the end of the test, gives false.
  EXPECT_FALSE(window.kill_timer(1010));
  EXPECT_TRUE(window.set_timer(1010, 15));
  window.run();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(window.kill_timer(1010));
}

TEST_F(QtWindowTest, MessageBoxesAreModalWithTheStylesButtonsAndDefault) {
  struct Case {
    unsigned style;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton preselected;
    QMessageBox::StandardButton clicked;  // NoButton: Return takes the default
    int answer;
  };
  const Case cases[] = {
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
       QMessageBox::Question,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::No,
       QMessageBox::NoButton,
       IDNO},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
       QMessageBox::Question,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::No,
       QMessageBox::Yes,
       IDYES},
      {MB_OK | MB_ICONEXCLAMATION,
       QMessageBox::Warning,
       {QMessageBox::Ok},
       QMessageBox::Ok,
       QMessageBox::NoButton,
       IDOK},
      {MB_RETRYCANCEL | MB_ICONHAND,
       QMessageBox::Critical,
       {QMessageBox::Retry, QMessageBox::Cancel},
       QMessageBox::Retry,
       QMessageBox::Cancel,
       IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
       QMessageBox::NoIcon,
       {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
       QMessageBox::Ignore,
       QMessageBox::NoButton,
       IDIGNORE},
  };
  QtWindow window;
  window.setWindowTitle("pkgquote");
  for (const Case& c : cases) {
    bool checked = false;
    // The locals captured by reference outlive the check, because message_box returns only after
    // the box has been answered.
    when_box_shows([&](QMessageBox* box) {
      checked = true;
      EXPECT_EQ(box->text(), "Are you sure you want to quit?");
      EXPECT_EQ(box->windowTitle(), "Server");
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_TRUE(box->isModal());
      EXPECT_EQ(box->parentWidget(), &window);
      std::vector<QMessageBox::StandardButton> buttons;
      for (QAbstractButton* button : box->buttons()) buttons.push_back(box->standardButton(button));
      // Qt orders buttons() by the platform's layout, so both lists are sorted and only the set of
      // buttons is compared.
      std::sort(buttons.begin(), buttons.end());
      std::vector<QMessageBox::StandardButton> expected = c.buttons;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(buttons, expected);
      EXPECT_EQ(box->defaultButton(), box->button(c.preselected));
      if (c.clicked == QMessageBox::NoButton) {
        // Return presses whichever button is preselected, so this proves that the default really
        // takes effect: No in the first case, Ignore in the last.
        QTest::keyClick(box, Qt::Key_Return);
      } else {
        box->button(c.clicked)->click();
      }
    });
    EXPECT_EQ(window.message_box("Are you sure you want to quit?", "Server", c.style), c.answer) << c.style;
    // Some expected answers equal the default answer, so the result alone would not prove that a
    // box was shown.
    EXPECT_TRUE(checked) << c.style;
  }
}

TEST_F(QtWindowTest, ABoxAskedFromAnotherThreadShowsOnTheWindowsThread) {
  QtWindow window;
  std::thread::id shown_on;
  // Set up on the window's thread, where run() later shows the box for the waiting thread.
  when_box_shows([&](QMessageBox* box) {
    shown_on = std::this_thread::get_id();
    EXPECT_EQ(box->text(), QString::fromLatin1("Unable to quit at this time.  There are 2 client(s) attached."));
    box->button(QMessageBox::Ok)->click();
  });
  int answer = 0;
  std::thread asker([&] {
    answer = window.message_box("Unable to quit at this time.  There are 2 client(s) attached.", "pkgquote",
                                MB_OK | MB_ICONEXCLAMATION);
    // Sent only once the box is answered. Until then run() must keep going, as it is what shows
    // the box.
    window.post_quit(0);
  });
  window.run();
  asker.join();
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(shown_on, std::this_thread::get_id());
}

}  // namespace
