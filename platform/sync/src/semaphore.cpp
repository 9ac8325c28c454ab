// Counting semaphores over a mutex and a condition.
#include "platform/semaphore.h"

#include <chrono>

namespace platform {

// Keeps a count between 0 and maximum_ under mutex_. Waits block until it is positive and take
// one; releases add to it, then wake waiters after the lock is dropped.
std::unique_ptr<Semaphore> Semaphore::create(long initial, long maximum) {
  if (maximum <= 0 || initial < 0 || initial > maximum) return nullptr;
  return std::unique_ptr<Semaphore>(new Semaphore(initial, maximum));
}

uint32_t Semaphore::wait(uint32_t timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto positive = [this] { return count_ > 0; };
  if (timeout_ms == INFINITE) {
    available_.wait(lock, positive);
  } else if (!available_.wait_for(lock, std::chrono::milliseconds(timeout_ms), positive)) {
    return WAIT_TIMEOUT;
  }
  --count_;
  return WAIT_OBJECT_0;
}

bool Semaphore::release(long count, long* previous) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Comparing with the room left cannot overflow as count_ + count could. With 2 of 3 available,
    // a release of 2 is refused whole and previous stays unwritten.
    if (count <= 0 || count > maximum_ - count_) return false;
    if (previous) *previous = count_;
    count_ += count;
  }
  if (count == 1) {
    available_.notify_one();
  } else {
    available_.notify_all();
  }
  return true;
}

}  // namespace platform
