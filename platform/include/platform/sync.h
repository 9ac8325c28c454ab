// Synchronisation within a process, with the original's semantics: critical sections and events.
//
// - CriticalSection: a lock the owning thread may enter again (recursive); every enter needs its
//   leave. It is BasicLockable, so std::lock_guard<CriticalSection> guards a scope.
// - Event: manual reset (stays set, releasing every waiter, until reset) or automatic reset
//   (releases one waiter and resets itself). Waits take a time-out in milliseconds (INFINITE for
//   none, 0 to poll) and give WAIT_OBJECT_0 or WAIT_TIMEOUT.
// - wait_for_multiple: for any one of several events (WAIT_OBJECT_0 + the lowest index set) or for
//   all of them at once (WAIT_OBJECT_0); only the events a wait is satisfied by are reset.
//   WAIT_FAILED for an empty list, a null or repeated event, or more than MAXIMUM_WAIT_OBJECTS.
// Mutexes (mutex.h), semaphores (semaphore.h), named mappings (shared_memory.h) and atoms (atom.h)
// have headers of their own and share these wait results.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

inline constexpr uint32_t INFINITE = 0xFFFFFFFF;
inline constexpr uint32_t WAIT_OBJECT_0 = 0;
inline constexpr uint32_t WAIT_ABANDONED = 0x80;  // a mutex whose owner ended without releasing it
inline constexpr uint32_t WAIT_TIMEOUT = 258;
inline constexpr uint32_t WAIT_FAILED = 0xFFFFFFFF;
inline constexpr size_t MAXIMUM_WAIT_OBJECTS = 64;

class CriticalSection {
 public:
  void enter() { mutex_.lock(); }
  [[nodiscard]] bool try_enter() { return mutex_.try_lock(); }
  void leave() { mutex_.unlock(); }

  void lock() { enter(); }
  [[nodiscard]] bool try_lock() { return try_enter(); }
  void unlock() { leave(); }

 private:
  std::recursive_mutex mutex_;
};

class Event {
 public:
  Event(bool manual_reset, bool initially_set) : manual_reset_(manual_reset), set_(initially_set) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void set();
  void reset();
  [[nodiscard]] uint32_t wait(uint32_t timeout_ms);

 private:
  friend uint32_t wait_for_multiple(std::span<Event* const> events, bool wait_all, uint32_t timeout_ms);
  // Takes the signal when satisfying a wait (an automatic-reset event resets).
  void consume() {
    if (!manual_reset_) set_ = false;
  }

  const bool manual_reset_;
  bool set_;
  std::condition_variable waiters_;
  std::vector<std::condition_variable*> multiple_waiters_;  // waits on several events that include this
};

[[nodiscard]] uint32_t wait_for_multiple(std::span<Event* const> events, bool wait_all, uint32_t timeout_ms);

}  // namespace platform
