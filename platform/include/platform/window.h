// Window handles: what the system's code hands around as a window and asks of it.
//
// A handle (HWND) points at a Window, which takes text drawn at a point of its client area (the
// jobs' progress lines), numbered messages with two parameters (posted to its queue or sent and
// answered), timers (WM_TIMER messages at an interval), message boxes it owns, and the busy mark
// (wait cursor and mouse capture) of a long task run for it.
//
// The file is divided into:
// - the message-box styles and answers, and the rule for a box's default answer;
// - Window, the interface, message_box() for boxes with or without an owner, and BusyMark, which
//   holds a window's busy mark for a scope;
// - QueuedWindow, the message queue, timers and loop that the console and recording windows share
//   (a Qt window brings its own event loop instead);
// - ConsoleWindow: text lines and boxes on standard error, boxes taking their default answer;
// - RecordingWindow: keeps every line, handled message and box for tests, boxes taking scripted
//   answers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// --- Message boxes ---

// Buttons (the low four bits of a style).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
// Icons.
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
// The preselected button.
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
// Modality (no meaning outside a real desktop; kept so styles pass through unchanged).
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons a style shows, in order (an unknown button set shows OK alone).
std::vector<int> message_box_buttons(unsigned style);
// The preselected button's answer (the first button when the style names one that is not there).
int message_box_default_answer(unsigned style);
// "OK", "Cancel", "Yes", ... for an answer.
const char* message_box_answer_name(int answer);

// --- The interface ---

// Messages the platform itself delivers.
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_USER = 0x0400;

class Window {
 public:
  virtual ~Window() = default;

  // Draws text with its top left at (x, y) pixels of the client area. Nothing repaints it; a
  // later text at the same point replaces it.
  virtual void draw_text(int x, int y, std::string_view text) = 0;

  // Queues a message and returns; false when the window takes no more messages.
  [[nodiscard]] virtual bool post_message(uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
  // Has the window handle a message and returns the handler's result. From the thread that made
  // the window it runs at once; from another it waits until the window's loop handles it.
  virtual intptr_t send_message(uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;

  // Delivers WM_TIMER (wparam = id) every elapse_ms (at least 10) while the loop runs; setting an
  // id again restarts it. kill_timer is false for an unknown id.
  [[nodiscard]] virtual bool set_timer(uintptr_t id, uint32_t elapse_ms) = 0;
  virtual bool kill_timer(uintptr_t id) = 0;

  // Shows a box owned by this window and returns the answer.
  virtual int message_box(std::string_view text, std::string_view caption, unsigned style) = 0;

  // The wait cursor shown and the mouse captured for this window (on), or the cursor before and
  // the capture released (off). A window without a pointer ignores it.
  virtual void set_busy(bool busy) { (void)busy; }
};

using HWND = Window*;

// Holds a window's busy mark from construction until release() or the end of the scope, so that
// every way out of a task puts the cursor and the capture back. A null window is left alone.
class BusyMark {
 public:
  explicit BusyMark(HWND window) : window_(window) {
    if (window_ != nullptr) window_->set_busy(true);
  }
  ~BusyMark() { release(); }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

  void release() {
    if (window_ != nullptr) window_->set_busy(false);
    window_ = nullptr;
  }

 private:
  HWND window_;
};

// A box with an owner goes to it; one without goes to the desktop window.
int message_box(HWND owner, std::string_view text, std::string_view caption, unsigned style);
// The window that owns boxes without an owner: a ConsoleWindow unless one was set.
HWND desktop_window();
// Sets it (null puts the console back) and returns the one before.
HWND set_desktop_window(HWND window);

// --- The shared queue and loop ---

using MessageHandler = std::function<intptr_t(uint32_t message, uintptr_t wparam, intptr_t lparam)>;

class QueuedWindow : public Window {
 public:
  QueuedWindow();
  // Senders still waiting get 0.
  ~QueuedWindow() override;
  QueuedWindow(const QueuedWindow&) = delete;
  QueuedWindow& operator=(const QueuedWindow&) = delete;

  // The window procedure; without one every message gives 0.
  void set_handler(MessageHandler handler);

  [[nodiscard]] bool post_message(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  intptr_t send_message(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  [[nodiscard]] bool set_timer(uintptr_t id, uint32_t elapse_ms) override;
  bool kill_timer(uintptr_t id) override;

  // Posts WM_QUIT with the exit code.
  void post_quit(int exit_code);
  // Handles sent messages first, then posted ones in order, then due timers, waiting when there
  // is nothing; returns WM_QUIT's exit code when it arrives.
  int run();
  // Handles everything that is due now without waiting; false once WM_QUIT arrived.
  bool pump();

 protected:
  // Every message the loop or a send hands to the window passes here.
  virtual intptr_t handle(uint32_t message, uintptr_t wparam, intptr_t lparam);

 private:
  struct Entry {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
    std::shared_ptr<std::promise<intptr_t>> reply;  // set for sent messages
  };
  struct Timer {
    std::chrono::milliseconds interval;
    std::chrono::steady_clock::time_point due;
  };
  enum class Step { handled, idle, quit };
  // Takes and handles one thing that is due; waits for one when wait is set.
  Step step(bool wait, int* exit_code);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Entry> sent_;
  std::deque<Entry> posted_;
  std::map<uintptr_t, Timer> timers_;
  MessageHandler handler_;
  const std::thread::id owner_;
};

// --- Console ---

class ConsoleWindow : public QueuedWindow {
 public:
  // Writes to out (standard error unless given), which must outlive the window.
  explicit ConsoleWindow(std::FILE* out = stderr) : out_(out) {}

  // One line of text, without trailing blanks and line breaks; all-blank text (clearing) prints
  // nothing.
  void draw_text(int x, int y, std::string_view text) override;
  // Prints caption, text and the answer taken, which is the style's default.
  int message_box(std::string_view text, std::string_view caption, unsigned style) override;

 private:
  std::mutex out_mutex_;
  std::FILE* out_;
};

// --- Recording ---

class RecordingWindow : public QueuedWindow {
 public:
  struct Text {
    int x;
    int y;
    std::string text;
  };
  struct Message {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
  };
  struct Box {
    std::string text;
    std::string caption;
    unsigned style;
    int answer;
  };
  // What the window was asked to show, in order.
  enum class Event { text, box, busy, not_busy };

  void draw_text(int x, int y, std::string_view text) override;
  // Takes the next scripted answer, or the style's default when the script is used up.
  int message_box(std::string_view text, std::string_view caption, unsigned style) override;
  void set_busy(bool busy) override;

  // Answers for the boxes to come, in order.
  void script_answers(std::vector<int> answers);

  std::vector<Text> texts() const;
  // The text drawn last at (x, y), empty when none.
  std::string text_at(int x, int y) const;
  std::vector<Message> messages() const;
  std::vector<Box> boxes() const;
  std::vector<Event> events() const;
  bool busy() const;

 protected:
  intptr_t handle(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  mutable std::mutex mutex_;
  std::vector<Text> texts_;
  std::vector<Message> messages_;
  std::vector<Box> boxes_;
  std::vector<Event> events_;
  bool busy_ = false;
  std::deque<int> answers_;
};

}  // namespace platform
