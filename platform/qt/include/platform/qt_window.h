// QtWindow: a window on screen, a Qt widget that is also a platform Window (window.h).
//
// Texts drawn at a point stay and are painted with the widget's font until a later text at the
// same point replaces them; messages posted or sent from any thread reach the handler on the
// window's thread in order (sent ones first, and a sender waits for the result); timers deliver
// WM_TIMER; message boxes are real modal boxes owned by the window, shown on its thread. Texts
// are the system's 8-bit characters, shown as Latin-1.
//
// Make it on the thread of the QApplication, which must exist first. A window that needs more of
// Qt (its own painting, menus, close requests, placement) derives from it and overrides the
// widget's events; handle_message is the window procedure for numbered messages.
#pragma once

#include <QEventLoop>
#include <QWidget>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/window.h"

namespace platform {

class QtWindow : public QWidget, public Window {
 public:
  explicit QtWindow(QWidget* parent = nullptr);
  // Senders still waiting get 0.
  ~QtWindow() override;

  // The window procedure; without one every message gives 0.
  void set_handler(MessageHandler handler);

  void draw_text(int x, int y, std::string_view text) override;
  bool post_message(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  intptr_t send_message(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  bool set_timer(uintptr_t id, uint32_t elapse_ms) override;
  bool kill_timer(uintptr_t id) override;
  // From another thread it waits until the box is answered on the window's thread.
  int message_box(std::string_view text, std::string_view caption, unsigned style) override;

  // Posts WM_QUIT with the exit code.
  void post_quit(int exit_code);
  // Runs the window thread's event loop until WM_QUIT reaches this window; returns its code.
  int run();

 protected:
  // Every message the window takes passes here.
  virtual intptr_t handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam);

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  int show_box(const QString& text, const QString& caption, unsigned style);
  // Runs work on the window's thread, queued behind what is already there.
  template <typename Work>
  void queue(Work work);

  std::mutex mutex_;  // guards what other threads touch: the handler, texts and timer ids
  MessageHandler handler_;
  std::map<std::pair<int, int>, std::string> texts_;  // by (x, y)
  std::set<uintptr_t> timer_ids_;
  std::map<uintptr_t, int> running_timers_;  // id -> Qt's timer; the window's thread only
  QEventLoop* loop_ = nullptr;
  bool quit_pending_ = false;
  int quit_code_ = 0;
};

}  // namespace platform
