// Mutexes with the original's semantics, unnamed (this process) or named (shared between
// processes).
//
// A mutex is owned by one thread at a time; its owner may wait for it again and must release it
// as often. When the owner ends (its thread, or its whole process) without releasing, the next
// wait takes it with WAIT_ABANDONED instead of WAIT_OBJECT_0; after that it is an ordinary mutex
// again. Waits take a time-out in milliseconds (INFINITE for none, 0 to poll).
//
// A named mutex lives while some process has it open (see shared_memory.h for how names are kept
// apart per user and per OBJECT_NAMESPACE); create_named opens the one that exists, as the
// original's create call did, and then ignores initial_owner.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/sync.h"

namespace platform {

namespace detail {
class SharedObject;
}

class Mutex {
 public:
  // An unnamed mutex, owned by the calling thread when initial_owner is set.
  explicit Mutex(bool initial_owner = false);
  // Creates the named mutex or opens it. error receives ERROR_SUCCESS (created),
  // ERROR_ALREADY_EXISTS (opened) or, with a null result, the failure (ERROR_INVALID_NAME,
  // ERROR_FILENAME_EXCED_RANGE, ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY, ...).
  static std::unique_ptr<Mutex> create_named(std::string_view name, bool initial_owner, long* error);
  // Opens the named mutex that exists; null with ERROR_FILE_NOT_FOUND when none does.
  static std::unique_ptr<Mutex> open_named(std::string_view name, long* error);

  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // WAIT_OBJECT_0 or WAIT_ABANDONED when the calling thread now owns it, WAIT_TIMEOUT, or
  // WAIT_FAILED.
  [[nodiscard]] uint32_t wait(uint32_t timeout_ms);
  // Gives up one ownership; false (ERROR_NOT_OWNER) when the calling thread does not own it.
  bool release();

 private:
  Mutex(std::shared_ptr<detail::SharedObject> object, pthread_mutex_t* mutex);
  static std::unique_ptr<Mutex> open_shared(std::string_view name, bool create, bool initial_owner, long* error);

  std::shared_ptr<detail::SharedObject> object_;  // null for an unnamed mutex
  pthread_mutex_t* mutex_;                        // in object_'s bytes, or allocated for an unnamed one
};

}  // namespace platform
