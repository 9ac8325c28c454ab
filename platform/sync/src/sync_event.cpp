// Events and waits on several of them.
//
// All events share one mutex, so that a wait for all of several events can check and take them
// in one step; each event keeps its own condition for single waits and the conditions of the
// multiple waits that include it.
#include <algorithm>
#include <chrono>

#include "platform/sync.h"

namespace platform {
namespace {

std::mutex& events_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Waits on condition until ready() or the time-out; true when ready.
template <typename Ready>
bool wait_until_ready(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, uint32_t timeout_ms,
                      Ready ready) {
  if (timeout_ms == INFINITE) {
    condition.wait(lock, ready);
    return true;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  return condition.wait_until(lock, deadline, ready);
}

}  // namespace

void Event::set() {
  std::lock_guard<std::mutex> lock(events_mutex());
  set_ = true;
  if (manual_reset_) {
    waiters_.notify_all();
  } else {
    waiters_.notify_one();
  }
  for (std::condition_variable* waiter : multiple_waiters_) waiter->notify_all();
}

void Event::reset() {
  std::lock_guard<std::mutex> lock(events_mutex());
  set_ = false;
}

uint32_t Event::wait(uint32_t timeout_ms) {
  std::unique_lock<std::mutex> lock(events_mutex());
  if (!wait_until_ready(lock, waiters_, timeout_ms, [this] { return set_; })) return WAIT_TIMEOUT;
  consume();
  return WAIT_OBJECT_0;
}

uint32_t wait_for_multiple(std::span<Event* const> events, bool wait_all, uint32_t timeout_ms) {
  if (events.empty() || events.size() > MAXIMUM_WAIT_OBJECTS) return WAIT_FAILED;
  for (size_t i = 0; i < events.size(); ++i) {
    if (!events[i] || std::find(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(i), events[i]) !=
                          events.begin() + static_cast<std::ptrdiff_t>(i)) {
      return WAIT_FAILED;
    }
  }
  auto is_set = [](const Event* event) { return event->set_; };
  auto ready = [&] {
    return wait_all ? std::all_of(events.begin(), events.end(), is_set)
                    : std::any_of(events.begin(), events.end(), is_set);
  };

  std::unique_lock<std::mutex> lock(events_mutex());
  std::condition_variable condition;
  for (Event* event : events) event->multiple_waiters_.push_back(&condition);
  bool satisfied = wait_until_ready(lock, condition, timeout_ms, ready);
  for (Event* event : events) {
    auto& list = event->multiple_waiters_;
    list.erase(std::find(list.begin(), list.end(), &condition));
  }
  if (!satisfied) return WAIT_TIMEOUT;
  if (wait_all) {
    for (Event* event : events) event->consume();
    return WAIT_OBJECT_0;
  }
  auto first = std::find_if(events.begin(), events.end(), is_set);
  (*first)->consume();
  return WAIT_OBJECT_0 + static_cast<uint32_t>(first - events.begin());
}

}  // namespace platform
