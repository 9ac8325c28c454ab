// The I/O completion port: a queue of finished transfers that worker threads take, fed by epoll.
//
// A handle (a pipe handle of ipc.h or a socket) is associated with a port under a key, together
// with the overlapped block its transfers will use. read_overlapped and write_overlapped then
// start a transfer: one that can finish at once does so and still posts its packet; one that
// cannot is left with epoll, and the thread that next waits in get() and sees the handle ready
// carries it on. A transfer is whole: a read finishes when `size` bytes have come (on a pipe,
// from as many messages as it takes) or the other end has closed, a write when all bytes went.
//
// Everything a transfer needs to find its port travels in the overlapped block, so transfers may
// be started from any module of the process, not only the one that made the port. The number of
// threads taking packets at once is not limited: every thread that waits may take one.
//
// Results are the Windows error numbers of win_errors.h; socket transfers report socket errors
// (WSAECONNRESET), pipe transfers system errors (ERROR_BROKEN_PIPE).
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The overlapped-I/O block: 20 bytes, as the connection records carry it. Zero until associated;
// its fields belong to the port.
struct Overlapped {
  uint32_t status;       // the last transfer's result; ERROR_IO_PENDING while one is under way
  uint32_t port_queue;   // where packets of this block go
  uint32_t key_low;      // the association's key
  uint32_t key_high;
  uint32_t port_events;  // the port's epoll descriptor
};
static_assert(sizeof(Overlapped) == 20);

struct CompletionPacket {
  uint32_t error = 0;  // 0, or the transfer's error
  uint32_t bytes = 0;  // bytes transferred (or the count given to post)
  uintptr_t key = 0;
  Overlapped* overlapped = nullptr;
};

constexpr uint32_t kWaitForever = 0xFFFFFFFF;

// A counted reference to a port; copies refer to the same port.
class CompletionPort {
 public:
  CompletionPort() = default;

  // A new port in *port: 0 or the error.
  [[nodiscard]] static uint32_t create(CompletionPort* port);

  bool is_open() const;
  // Associates the handle with this port; its transfers must use `overlapped`, which this fills.
  // ERROR_INVALID_PARAMETER when the handle is associated already.
  [[nodiscard]] uint32_t associate(int handle, uintptr_t key, Overlapped* overlapped) const;
  // Takes the next packet: 0 (the packet's own error says how its transfer ended), WAIT_TIMEOUT
  // when none came within the time-out, ERROR_ABANDONED_WAIT_0 once the port is closed.
  [[nodiscard]] uint32_t get(CompletionPacket* packet, uint32_t timeout_ms) const;
  // Queues a packet of the caller's own.
  [[nodiscard]] uint32_t post(uint32_t bytes, uintptr_t key, Overlapped* overlapped) const;
  // Closes the port for every reference: waiting threads return ERROR_ABANDONED_WAIT_0, queued
  // and unfinished transfers are dropped.
  void close();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Starts a transfer on an associated handle. 0 when it finished at once (*done bytes; its packet
// is queued all the same), ERROR_IO_PENDING when it goes on (its packet comes later), or the
// error, with no packet: ERROR_BROKEN_PIPE for a pipe whose other end has gone before any byte
// came, ERROR_INVALID_PARAMETER for a block that is not associated or has a transfer under way.
// A socket whose peer has closed finishes at once with 0 bytes.
[[nodiscard]] uint32_t read_overlapped(int handle, Overlapped* overlapped, void* buffer, uint32_t size, uint32_t* done);
[[nodiscard]] uint32_t write_overlapped(int handle, Overlapped* overlapped, const void* buffer, uint32_t size,
                                        uint32_t* done);

}  // namespace platform
