// Window handles: box styles and answers, the console and recording windows, boxes without an
// owner, and the queue: posting, sending from the window's thread and from others, quitting and
// timers.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace platform;

// Checks box styles, the console and recording windows, the busy mark, the desktop fallback and
// the message queue. The queue cases drive run or pump on the thread that built the window, which
// makes it the owner. run returns only on a quit, which comes from the test itself, a handler or a
// second thread. The desktop window is shared by the process, so the case that replaces it takes
// its own window out again before that window is destroyed.
TEST(MessageBoxStyle, ButtonsAndDefaultAnswers) {
  struct Case {
    unsigned style;
    std::vector<int> buttons;
    int answer;
  } cases[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OK | MB_ICONEXCLAMATION, {IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES},  // no third button: the first
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
      {MB_RETRYCANCEL | MB_SYSTEMMODAL, {IDRETRY, IDCANCEL}, IDRETRY},
      {0xE, {IDOK}, IDOK},
  };
  // Icon and modal bits lie outside the two digits that are looked at, so they change neither
  // result. 0xE matches no set of buttons and falls back to a lone OK.
  for (const Case& c : cases) {
    EXPECT_EQ(message_box_buttons(c.style), c.buttons) << std::hex << c.style;
    EXPECT_EQ(message_box_default_answer(c.style), c.answer) << std::hex << c.style;
  }
}

// Collects printed output in a buffer that open_memstream allocates and enlarges. The buffer
// pointer and size are up to date only after a flush or close, which is why text flushes first.
class CapturedOutput {
 public:
  CapturedOutput() : file_(open_memstream(&buffer_, &size_)) {}
  ~CapturedOutput() {
    // Closing still writes to the buffer and may move it, so the free has to come second.
    std::fclose(file_);
    std::free(buffer_);
  }
  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  // Members are initialised in the order they are declared. If these two came after file_, their
  // initialisers would overwrite what open_memstream had stored in them.
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

TEST(ConsoleWindow, PrintsLinesAndBoxesTakingTheDefault) {
  CapturedOutput out;
  ConsoleWindow window(out.file());
  window.draw_text(170, 80, "12:00:01 TAX020 R3.1-9805-1 Tax File Update Started\n");
  window.draw_text(100, 80, std::string(499, ' '));  // clearing prints nothing
  // Only the blanks at the end are cut; the two in front appear in the expected output.
  window.draw_text(100, 120, "  count 1000   ");
  // The second button of MB_YESNO is No. The newline at the end of the text is dropped, so the
  // answer line follows directly.
  EXPECT_EQ(window.message_box("Replace the file?\n", "TAX020", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(window.message_box("Done.", "TAX020 - Information", MB_OK), IDOK);
  EXPECT_EQ(out.text(),
            "12:00:01 TAX020 R3.1-9805-1 Tax File Update Started\n"
            "  count 1000\n"
            "[TAX020] Replace the file?\n  -> No\n"
            "[TAX020 - Information] Done.\n  -> OK\n");
}

TEST(RecordingWindow, KeepsTextsAndTakesScriptedAnswers) {
  RecordingWindow window;
  window.draw_text(160, 80, "started");
  window.draw_text(160, 120, "1000");
  window.draw_text(160, 120, "2000");
  EXPECT_EQ(window.text_at(160, 120), "2000");
  EXPECT_EQ(window.text_at(160, 80), "started");
  EXPECT_EQ(window.text_at(0, 0), "");
  // An overwritten text is still in the full list; only text_at hides it.
  ASSERT_EQ(window.texts().size(), 3u);
  EXPECT_EQ(window.texts()[1].text, "1000");

  window.script_answers({IDNO, IDCANCEL});
  EXPECT_EQ(window.message_box("Wait for the lock?", "Lock", MB_YESNO), IDNO);
  EXPECT_EQ(window.message_box("Go on?", "Job", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(window.message_box("Done.", "Job", MB_YESNO | MB_DEFBUTTON2), IDNO);  // script used up
  auto boxes = window.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Wait for the lock?");
  EXPECT_EQ(boxes[0].caption, "Lock");
  EXPECT_EQ(boxes[0].style, MB_YESNO);
  EXPECT_EQ(boxes[1].answer, IDCANCEL);
}

// The busy mark is put back on every way out of its scope, and only once.
TEST(BusyMark, HeldForAScopeAndReleasedOnce) {
  RecordingWindow window;
  {
    BusyMark mark(&window);
    EXPECT_TRUE(window.busy());
    window.message_box("working", "Job", MB_OK);
    mark.release();
    EXPECT_FALSE(window.busy());
  }
  {
    BusyMark mark(&window);
  }
  using Event = RecordingWindow::Event;
  // The first mark yields a single not_busy although both release and the destructor ran. The
  // second yields its not_busy from the destructor alone.
  EXPECT_EQ(window.events(), (std::vector<Event>{Event::busy, Event::box, Event::not_busy, Event::busy, Event::not_busy}));
  BusyMark none(nullptr);  // no window: nothing to mark
}

TEST(MessageBoxOwner, BoxesWithoutOwnerGoToTheDesktopWindow) {
  RecordingWindow owner, desktop;
  HWND before = set_desktop_window(&desktop);
  EXPECT_EQ(desktop_window(), &desktop);
  EXPECT_EQ(message_box(&owner, "owned", "c", MB_OK), IDOK);
  EXPECT_EQ(message_box(nullptr, "Cannot open output file.", "tax007.out", MB_ICONEXCLAMATION), IDOK);
  // Setting returns the window that was in place until now, here the recording one.
  EXPECT_EQ(set_desktop_window(before), &desktop);
  ASSERT_EQ(owner.boxes().size(), 1u);
  ASSERT_EQ(desktop.boxes().size(), 1u);
  EXPECT_EQ(desktop.boxes()[0].caption, "tax007.out");

  // The call before stored the earlier window explicitly; null clears it, so the fallback to the
  // console is what gets tested.
  set_desktop_window(nullptr);
  EXPECT_NE(dynamic_cast<ConsoleWindow*>(desktop_window()), nullptr);
}

TEST(WindowQueue, PostedMessagesRunInOrderUntilQuit) {
  RecordingWindow window;
  std::vector<uintptr_t> seen;
  window.set_handler([&](uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    if (message == WM_USER) seen.push_back(wparam);
    return 0;
  });
  for (uintptr_t i = 1; i <= 3; ++i) EXPECT_TRUE(window.post_message(WM_USER, i, 0));
  // The quit joins the same queue as the posts, so 1, 2 and 3 are handled before run returns 4.
  window.post_quit(4);
  EXPECT_TRUE(window.post_message(WM_USER, 99, 0));  // after the quit: left in the queue
  EXPECT_EQ(window.run(), 4);
  EXPECT_EQ(seen, (std::vector<uintptr_t>{1, 2, 3}));
  // No quit is left, so pump handles the 99 and returns true once the queue is empty.
  EXPECT_TRUE(window.pump());
  EXPECT_EQ(seen.back(), 99u);
}

TEST(WindowQueue, SendingRunsTheHandlerAndGivesItsResult) {
  RecordingWindow window;
  window.set_handler([](uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    return message == WM_USER + 1 ? static_cast<intptr_t>(wparam) + lparam : 0;
  });
  EXPECT_EQ(window.send_message(WM_USER + 1, 40, 2), 42);  // the window's own thread: at once
  EXPECT_EQ(window.send_message(WM_USER + 2, 1, 1), 0);

  // From another thread the send waits until the window's loop handles it.
  intptr_t answer = 0;
  // The send may come before or after run starts, as its entry waits in the queue either way. The
  // quit is posted only after the send has its answer, so run cannot end with the sender still
  // blocked.
  std::thread sender([&] {
    answer = window.send_message(WM_USER + 1, 5, 6);
    window.post_quit(0);
  });
  EXPECT_EQ(window.run(), 0);
  sender.join();
  // Written by the other thread, so it is read only after the join.
  EXPECT_EQ(answer, 11);

  auto messages = window.messages();
  // Two direct sends and one from the other thread; the quit never reaches handle and is not
  // recorded.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2].message, WM_USER + 1u);
  EXPECT_EQ(messages[2].wparam, 5u);
  EXPECT_EQ(messages[2].lparam, 6);
}

TEST(WindowQueue, WithoutAHandlerMessagesGiveZero) {
  RecordingWindow window;
  EXPECT_EQ(window.send_message(WM_USER, 1, 2), 0);
  EXPECT_TRUE(window.post_message(WM_USER, 3, 4));
  EXPECT_TRUE(window.pump());
  // The sent and the posted message are both recorded, handler or not.
  EXPECT_EQ(window.messages().size(), 2u);
}

TEST(WindowQueue, TimersTickUntilKilled) {
  RecordingWindow window;
  int ticks = 0;
  window.set_handler([&](uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    // The count goes up only for timer 7, as the tests before it stop the evaluation. The third
    // tick kills the timer and posts the quit from inside the handler, which works because step
    // has let go of the mutex.
    if (message == WM_TIMER && wparam == 7 && ++ticks == 3) {
      EXPECT_TRUE(window.kill_timer(7));
      window.post_quit(5);
    }
    return 0;
  });
  EXPECT_TRUE(window.set_timer(7, 1));  // raised to the 10 ms floor
  EXPECT_EQ(window.run(), 5);
  EXPECT_EQ(ticks, 3);
  // The handler has already removed 7, and 8 was never set, so neither kill finds a timer.
  EXPECT_FALSE(window.kill_timer(7));
  EXPECT_FALSE(window.kill_timer(8));
  for (const auto& message : window.messages()) {
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wparam, 7u);
  }
  EXPECT_TRUE(window.pump());  // nothing due any more
  EXPECT_EQ(ticks, 3);
}

}  // namespace
