// The log window under the offscreen platform: lines painted bottom-up in their colours on
// silver (the picture is kept as server_log_window.png beside the tests), the menu's marks, the
// close request's refusal and forced close, the font and placement in the registry, and an
// announcement posted from another thread handled on the window's.
#include "foundation/qt/server_log_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "../../base/tests/scratch_files.h"
#include "foundation/server/server_announce.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "platform/registry.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using namespace foundation;
using foundation_qt::ServerLogWindow;

// Runs before main, so the variable is there before the QApplication reads it. The 0 keeps a
// platform the caller has already chosen.
const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

class LogWindowTest : public ::testing::Test {
 protected:
  // A process can have one QApplication, so one made earlier is used again. It is never deleted,
  // and its arguments are static because it refers to them.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "foundation_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  // The process id in OBJECT_NAMESPACE gives each running test process a value of its own.
  LogWindowTest() {
    settings_.caption = "pkgquote";
    settings_.title = "pkgquote";
    ::setenv("OBJECT_NAMESPACE", ("logwindow-" + std::to_string(::getpid())).c_str(), 1);
  }

  ScratchFiles scratch_;
  // Windows made in a test body refer to the settings and the log; as locals of the body they go
  // before these members do.
  ServerSettings settings_;
  ServerLog log_;
};

// Pixels of exactly this colour in a band of rows.
int pixels_of(const QImage& image, QColor colour, int top, int bottom) {
  int count = 0;
  // The band is cut to the image, so a caller may pass rows outside it; bottom itself is not
  // counted.
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Exact matches only: blended pixels at the edges of smoothed letters do not count.
      if (QColor(image.pixel(x, y)) == colour) ++count;
    }
  }
  return count;
}

// Pixels of the colour in one line of text drawn alone in the window's font, on the window's
// background: what any font the machine has gives for that line.
int pixels_alone(const ServerLogWindow& window, const char* text, QColor colour) {
  // Uses the same left edge, font and baseline as paintEvent, so the count can be compared with a
  // line in the window.
  QImage alone(window.width(), window.line_height(), QImage::Format_RGB32);
  alone.fill(QColor(192, 192, 192));
  QPainter painter(&alone);
  painter.setFont(window.font());
  painter.setPen(colour);
  painter.drawText(kLogLineX, QFontMetrics(window.font()).ascent(), QString::fromLatin1(text));
  painter.end();
  return pixels_of(alone, colour, 0, alone.height());
}

// Call it before the close() that opens the box: close() does not return while the box is up, and
// the box's own event loop runs this timer. The check has to press a button, or close() would wait
// on.
void when_box_shows(std::function<void(QMessageBox*)> check) {
  auto* timer = new QTimer;
  // The check is copied because the timer fires after this function has returned. What the check
  // itself refers to must live until then.
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Stopped before the check, so that events run by the click cannot start it again. deleteLater
    // is used because the timer is still in its own signal.
    timer->stop();
    timer->deleteLater();
    check(box);
  });
  timer->start(5);
}

TEST_F(LogWindowTest, LinesArePaintedBottomUpInTheirColours) {
  ServerLogWindow window(settings_, log_);
  window.resize(520, 240);
  window.show();
  log_.log("Version 3.1.93", kLogStartup);
  log_.log("Supports Named Pipe IPC: \\pipe\\PKGQUOTE", kLogStartup);
  log_.log(" ", kLogPlain);
  log_.log("Ready...", kLogReady);
  log_.log("Client Connected: Thread 10, Named Pipe IPC", kLogConnect);
  log_.log("Read:  Thread 10", kLogRead);
  log_.log("  RATE            ", kLogPlain);
  log_.log("Write: Thread 10", kLogWrite);
  log_.log("Unable to Write: Thread 11", kLogError);
  // Delivers the queued repaint requests of the log lines.
  QApplication::processEvents();

  QImage image = window.grab().toImage();
  image.save("server_log_window.png");
  int h = image.height();
  int lh = window.line_height();
  EXPECT_EQ(lh, 14);
  EXPECT_EQ(QColor(image.pixel(image.width() - 2, 1)), QColor(192, 192, 192));
  // Nine lines fit with room to spare: the oldest stands at the top, the newest lowest.
  int visible = h / lh;
  // With h 240 and lh 14, 17 lines fit and the newest of nine starts at 240 - 28 - 7 * 14 = 114.
  // The oldest, eight lines up, starts at 2.
  int top_of_newest = h - 2 * lh - (visible - 9 - 1) * lh;
  // Each line holds at least what it gives drawn alone (a neighbour's strokes may reach in).
  const struct {
    const char* text;
    QColor colour;
    // The log calls above fix the distances: "Ready..." is five lines older than the newest,
    // "Version 3.1.93" eight.
    int top;
  } lines[] = {
      {"Unable to Write: Thread 11", QColor(128, 0, 0), top_of_newest},
      {"Version 3.1.93", QColor(0, 0, 255), top_of_newest - 8 * lh},
      {"Ready...", QColor(0, 128, 0), top_of_newest - 5 * lh},
  };
  for (const auto& line : lines) {
    const int alone = pixels_alone(window, line.text, line.colour);
    // Without this, a line that gives no pixel of its exact colour would pass the next check with
    // 0.
    EXPECT_GT(alone, 0) << line.text;
    EXPECT_GE(pixels_of(image, line.colour, line.top, line.top + lh), alone) << line.text;
  }
  // The two blue startup lines start at rows 2 and 16 and end by row 30, so nothing from row 42
  // down may be blue.
  EXPECT_EQ(pixels_of(image, QColor(0, 0, 255), lh * 3, h), 0);
}

TEST_F(LogWindowTest, ManyLinesScrollTheOldestOut) {
  ServerLogWindow window(settings_, log_);
  window.resize(400, 140);
  window.show();
  for (int i = 1; i <= 151; ++i) log_.log(("line " + std::to_string(i)).c_str(), i == 151 ? kLogError : kLogPlain);
  QApplication::processEvents();
  log_.read_ring([](const LogRing& ring) {
    EXPECT_EQ(ring.held(), 150u);
    EXPECT_STREQ(ring.newest(149).text, "line 2");
  });
  QImage image = window.grab().toImage();
  // With a height of 140 and lines of 14 the newest starts at row 112; above it no pixel may have
  // its colour.
  int newest_top = image.height() - 2 * window.line_height();
  EXPECT_GE(pixels_of(image, QColor(128, 0, 0), newest_top, newest_top + window.line_height()),
            pixels_alone(window, "line 151", QColor(128, 0, 0)));
  EXPECT_EQ(pixels_of(image, QColor(128, 0, 0), 0, newest_top), 0);
}

TEST_F(LogWindowTest, MenuMarksTheLevelAndTheLogFile) {
  ServerLogWindow window(settings_, log_);
  // Naming the file does not open it, so the Log File entry is still without a mark below.
  log_.set_file_name(scratch_.path("pkgquote.log"));
  log_.set_level(3);
  QMenu* menu = window.menu();
  QList<QAction*> entries = menu->actions();
  ASSERT_GE(entries.size(), 4);
  EXPECT_EQ(entries[0]->text(), "&Font Selection...");
  EXPECT_EQ(entries[1]->text(), "&Debug Level");
  EXPECT_EQ(entries[2]->text(), "&Log File");
  EXPECT_TRUE(entries[3]->isSeparator());
  QList<QAction*> levels = entries[1]->menu()->actions();
  ASSERT_EQ(levels.size(), 4);
  EXPECT_EQ(levels[0]->text(), "Debug Off");
  EXPECT_EQ(levels[3]->text(), "Level 4");
  // "Debug Off" stands for level 1, so level 3 is the entry at index 2.
  EXPECT_TRUE(levels[2]->isChecked());
  EXPECT_FALSE(levels[0]->isChecked());
  EXPECT_FALSE(entries[2]->isChecked());

  levels[0]->trigger();
  entries[2]->trigger();
  // Triggering a checkable entry changes that entry's own mark. The old level's mark goes when
  // menu() works them out again; the pointers stay good because the window keeps the same menu.
  window.menu();
  EXPECT_EQ(log_.level(), 1);
  EXPECT_TRUE(levels[0]->isChecked());
  EXPECT_FALSE(levels[2]->isChecked());
  EXPECT_TRUE(entries[2]->isChecked());
  EXPECT_TRUE(log_.file_open());
}

TEST_F(LogWindowTest, CloseWithClientsIsRefusedUntilForced) {
  ServerLogWindow window(settings_, log_);
  window.show();
  settings_.add_client(2);
  QString shown;
  when_box_shows([&](QMessageBox* box) {
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_FALSE(window.close());
  EXPECT_EQ(shown, "Unable to quit at this time.  There are 2 client(s) attached to the server.");
  EXPECT_TRUE(window.isVisible());
  // No box is awaited from here on: with these two set the close has to go through without asking,
  // or the test would hang on the box.
  settings_.live = false;
  settings_.forced_quit = true;
  EXPECT_TRUE(window.close());
  // closeEvent has already posted the quit, so run() returns its 0 instead of waiting.
  EXPECT_EQ(window.run(), 0);  // the close ended the message loop
}

TEST_F(LogWindowTest, AnIdleServerAsksBeforeClosing) {
  ServerLogWindow window(settings_, log_);
  window.show();
  QString question;
  when_box_shows([&](QMessageBox* box) {
    question = box->text();
    // With No as the default, pressing Enter leaves the server running.
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(window.close());
  EXPECT_EQ(question, "Are you sure you want to quit?");
  // Each timer stops after its first box, so the second close needs a new one.
  when_box_shows([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  EXPECT_TRUE(window.close());
}

TEST_F(LogWindowTest, FontAndPlacementAreKept) {
  {
    // The inner block ends this window before the registry is read. Its destructor also takes its
    // callback off the log before the second window sets one.
    ServerLogWindow window(settings_, log_);
    window.show();
    LogFont font = read_log_font("pkgquote");
    font.height = -20;
    window.choose_font(font);
    // The height of -20 gives lines of 20 pixels.
    EXPECT_EQ(window.line_height(), 20);
    window.setGeometry(30, 40, 500, 300);
    // Lets pending move and resize events reach save_placement before the window goes.
    QApplication::processEvents();
  }
  EXPECT_EQ(read_log_font("pkgquote").height, -20);
  WindowPlacement placement = read_window_placement("pkgquote");
  EXPECT_EQ(placement.show_state, kShowNormal);
  EXPECT_EQ(placement.width, 500);
  EXPECT_EQ(placement.height, 300);
  // A new window with the same caption has to come up with the stored font and width.
  ServerLogWindow again(settings_, log_);
  EXPECT_EQ(again.line_height(), 20);
  EXPECT_EQ(again.width(), 500);
}

TEST_F(LogWindowTest, AnnouncementsFromAnotherThreadAreHandledOnTheWindows) {
  ServerLogWindow window(settings_, log_);
  // The number posted below must equal this one for the window to take the message as an
  // announcement.
  settings_.announce_message = 0xC044;
  // Joined at once, so the message is already posted when the wait begins, but it is handled on
  // this thread.
  std::thread([&] { window.post_message(0xC044, kAnnounceCloseServers, 0); }).join();
  // Runs the event loop until the value is 0, for at most 5000 ms. The announcement number 0 names
  // no text, so there are no seconds and the logged line is plain "Auto-Close".
  QTRY_COMPARE_WITH_TIMEOUT(settings_.auto_close.load(), 0, 5000);
  log_.read_ring([](const LogRing& ring) {
    ASSERT_GE(ring.held(), 1u);
    EXPECT_STREQ(ring.newest(0).text, "Auto-Close");
  });
}

}  // namespace
