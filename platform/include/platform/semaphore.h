// Counting semaphores within a process, with the original's semantics: a wait takes one from the
// count (waiting while it is 0), a release adds to it up to the maximum.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/sync.h"

namespace platform {

class Semaphore {
 public:
  // Null unless 0 <= initial <= maximum and maximum > 0.
  static std::unique_ptr<Semaphore> create(long initial, long maximum);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  // WAIT_OBJECT_0 once it took one from the count; WAIT_TIMEOUT after timeout_ms (INFINITE for
  // no limit, 0 to poll).
  [[nodiscard]] uint32_t wait(uint32_t timeout_ms);
  // Adds count; false, changing nothing, when count is not above 0 or the count would pass the
  // maximum. previous (when given) receives the count before.
  [[nodiscard]] bool release(long count, long* previous = nullptr);

 private:
  Semaphore(long initial, long maximum) : count_(initial), maximum_(maximum) {}

  std::mutex mutex_;
  std::condition_variable available_;
  long count_;
  const long maximum_;
};

}  // namespace platform
