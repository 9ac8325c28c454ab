// QueuedWindow: the message queue, sent-message hand-over, timers and the loop.
#include <algorithm>

#include "platform/window.h"

namespace platform {

// Brings posted messages, messages sent from other threads and due timers to one handler. run and
// pump repeat step, which takes a single item under the mutex, sent before posted before timers,
// and unlocks before calling handle, so a handler may itself post, send or change timers. The
// constructing thread is the owner: its own sends call the handler directly, while a send from
// another thread blocks until step answers it.
QueuedWindow::QueuedWindow() : owner_(std::this_thread::get_id()) {}

QueuedWindow::~QueuedWindow() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The waiting sender shares the promise, so dropping the entry would not break it and the sender
  // would wait forever; 0 ends that wait.
  for (Entry& entry : sent_) entry.reply->set_value(0);
}

void QueuedWindow::set_handler(MessageHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(handler);
}

intptr_t QueuedWindow::handle(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  MessageHandler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The handler is copied so that it runs unlocked and may call back into the window, even to
    // replace itself.
    handler = handler_;
  }
  return handler ? handler(message, wparam, lparam) : 0;
}

bool QueuedWindow::post_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(Entry{message, wparam, lparam, nullptr});
  }
  wake_.notify_all();
  return true;
}

intptr_t QueuedWindow::send_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Queueing here would deadlock, with the owner waiting for an answer that its own loop has to
  // give.
  if (std::this_thread::get_id() == owner_) return handle(message, wparam, lparam);
  auto reply = std::make_shared<std::promise<intptr_t>>();
  std::future<intptr_t> answer = reply->get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.push_back(Entry{message, wparam, lparam, reply});
  }
  wake_.notify_all();
  return answer.get();
}

bool QueuedWindow::set_timer(uintptr_t id, uint32_t elapse_ms) {
  // Without the floor a timer of 0 ms would be due at every step, and pump would never become
  // idle.
  auto interval = std::chrono::milliseconds(std::max<uint32_t>(elapse_ms, 10));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    timers_[id] = Timer{interval, std::chrono::steady_clock::now() + interval};
  }
  wake_.notify_all();
  return true;
}

bool QueuedWindow::kill_timer(uintptr_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return timers_.erase(id) != 0;
}

void QueuedWindow::post_quit(int exit_code) { post_message(WM_QUIT, static_cast<uintptr_t>(exit_code), 0); }

QueuedWindow::Step QueuedWindow::step(bool wait, int* exit_code) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    if (!sent_.empty()) {
      Entry entry = std::move(sent_.front());
      sent_.pop_front();
      lock.unlock();
      entry.reply->set_value(handle(entry.message, entry.wparam, entry.lparam));
      return Step::handled;
    }
    if (!posted_.empty()) {
      Entry entry = posted_.front();
      posted_.pop_front();
      // A quit is taken off the queue without reaching handle; messages posted behind it stay for
      // a later run or pump.
      if (entry.message == WM_QUIT) {
        *exit_code = static_cast<int>(entry.wparam);
        return Step::quit;
      }
      lock.unlock();
      handle(entry.message, entry.wparam, entry.lparam);
      return Step::handled;
    }
    auto now = std::chrono::steady_clock::now();
    auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                     [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (earliest != timers_.end() && earliest->second.due <= now) {
      uintptr_t id = earliest->first;
      // Counts from now and not from the missed time: a 10 ms timer due at 100 but handled at 135
      // is next due at 145, so missed ticks do not pile up.
      earliest->second.due = now + earliest->second.interval;
      lock.unlock();
      handle(WM_TIMER, id, 0);
      return Step::handled;
    }
    if (!wait) return Step::idle;
    // Every wake goes back to the top and looks at everything again, so a spurious wake does no
    // harm and a newly set earlier timer shortens the wait.
    if (earliest == timers_.end()) {
      wake_.wait(lock);
    } else {
      wake_.wait_until(lock, earliest->second.due);
    }
  }
}

int QueuedWindow::run() {
  int exit_code = 0;
  while (step(true, &exit_code) != Step::quit) {
  }
  return exit_code;
}

bool QueuedWindow::pump() {
  int exit_code = 0;
  while (true) {
    Step result = step(false, &exit_code);
    if (result == Step::quit) return false;
    if (result == Step::idle) return true;
  }
}

}  // namespace platform
