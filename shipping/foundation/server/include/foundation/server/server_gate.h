// The request gate: ordinary requests pass freely and are counted while they run; a supervisory
// task closes the gate from inside its own request, waits until it is the only one counted, does
// its work and opens the gate again. The second form of the pair waits for a task's mutex.
//
// Waiting at the open gate and counting happen under one lock, so a request held at a closed gate
// is never counted and a task that closes the gate is never kept from being alone by it.
// Requests of an exempt connection wait at a closed gate like any other but are not counted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {
class Mutex;
}

namespace foundation {

inline constexpr int16_t kStatusTooBusyForTask = 116;   // closing found others still active
inline constexpr int16_t kStatusBusyWithTask = 117;     // the gate stayed closed
inline constexpr int16_t kStatusTaskConflict = 127;     // the task's mutex stayed taken
inline constexpr uint32_t kGateWaitMs = 30000;
inline constexpr uint32_t kTaskMutexWaitMs = 45000;

class RequestGate {
 public:
  explicit RequestGate(uint32_t wait_ms = kGateWaitMs) : wait_(wait_ms) {}
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;

  // Runs handler once the gate is open and gives its status; 117 without running it when the
  // gate stayed closed for the wait. A template, so that a request costs no allocation.
  template <typename Handler>
  int16_t pass(bool exempt, Handler&& handler) {
    if (!enter(exempt)) return kStatusBusyWithTask;
    struct Leave {
      RequestGate* gate;
      bool exempt;
      ~Leave() { gate->leave(exempt); }
    } leave{this, exempt};
    return handler();
  }

  // From inside a counted request: closes the gate and waits until that request is the only
  // one counted: 0, the gate staying closed until open(). 116 when others are still counted
  // after the wait; the gate is open again.
  [[nodiscard]] int16_t close();
  void open();

  int active() const;
  bool is_open() const;

 private:
  // Waits for the gate to open and counts the request: false when it stayed closed.
  [[nodiscard]] bool enter(bool exempt);
  void leave(bool exempt);

  const std::chrono::milliseconds wait_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int active_ = 0;
};

// The process's gate, which every request of both server models passes.
RequestGate& server_gate();

// With a mutex: waits for it (45 s; abandoned counts as taken): 0, else 127. Without: closes the
// process's gate as RequestGate::close does.
int16_t srv_lock(platform::Mutex* mutex);
// Releases the mutex, or opens the process's gate.
void srv_unlock(platform::Mutex* mutex);

}  // namespace foundation
