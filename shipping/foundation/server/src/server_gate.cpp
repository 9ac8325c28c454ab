// The request gate and the task mutexes.
#include "foundation/server/server_gate.h"

#include "platform/mutex.h"
#include "platform/sync.h"

namespace foundation {

// Counts the running requests and lets one of them shut the others out for a while. enter waits a
// limited time for an open gate, and close shuts it and waits for the other counted requests to
// leave.
bool RequestGate::enter(bool exempt) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!changed_.wait_for(lock, wait_, [this] { return open_; })) return false;
  if (!exempt) ++active_;
  return true;
}

void RequestGate::leave(bool exempt) {
  // The flag must match the one given to enter, or the count drifts.
  if (exempt) return;
  std::lock_guard<std::mutex> lock(mutex_);
  --active_;
  changed_.notify_all();
}

int16_t RequestGate::close() {
  std::unique_lock<std::mutex> lock(mutex_);
  open_ = false;
  // The remaining 1 is the caller's own request, so close belongs inside a counted one.
  if (changed_.wait_for(lock, wait_, [this] { return active_ == 1; })) return 0;
  // On a timeout the gate reopens, so that requests waiting in enter can go on.
  open_ = true;
  changed_.notify_all();
  return kStatusTooBusyForTask;
}

void RequestGate::open() {
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = true;
  changed_.notify_all();
}

int RequestGate::active() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

bool RequestGate::is_open() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_;
}

RequestGate& server_gate() {
  static RequestGate* gate = new RequestGate;  // requests may still pass while the process ends
  return *gate;
}

int16_t srv_lock(platform::Mutex* mutex) {
  if (mutex == nullptr) return server_gate().close();
  uint32_t result = mutex->wait(kTaskMutexWaitMs);
  // An abandoned mutex still passes to the waiter, so it counts as locked.
  return result == platform::WAIT_OBJECT_0 || result == platform::WAIT_ABANDONED ? 0 : kStatusTaskConflict;
}

void srv_unlock(platform::Mutex* mutex) {
  if (mutex == nullptr) {
    server_gate().open();
  } else {
    mutex->release();
  }
}

}  // namespace foundation
