// The client side of named pipes: open, wait for a free instance, and the one-call transaction.
//
// Opening connects without waiting: a full listen queue means every instance is taken
// (ERROR_PIPE_BUSY), a socket file without listener or no file at all means no server
// (ERROR_FILE_NOT_FOUND). Waiting is a connect that the kernel lets sleep until the server
// takes a queued client; the connection it makes is kept for this thread's next open of the same
// pipe, so the instance that freed up is the one the caller gets.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "ipc_pipe_internal.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace platform {
namespace {

constexpr uint32_t kDefaultWaitMs = 50;

// The connection a successful wait made, held for the next open of its path on this thread.
struct HeldConnection {
  std::string path;
  int fd = -1;

  ~HeldConnection() { let_go(); }
  void let_go() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    path.clear();
  }
  int take(const std::string& wanted) {
    if (fd < 0 || wanted != path) {
      let_go();
      return -1;
    }
    int taken = fd;
    fd = -1;
    path.clear();
    return taken;
  }
};

thread_local HeldConnection held;

uint32_t connect_error(int error) {
  switch (error) {
    case EAGAIN:
      return win::ERROR_PIPE_BUSY;
    case ENOENT:
    case ECONNREFUSED:
      return win::ERROR_FILE_NOT_FOUND;
    default:
      return win_error_from_errno(error);
  }
}

// Connects to the socket file; with a time-out the connect may wait for room in the queue.
int connect_to(const std::string& path, bool wait, uint32_t timeout_ms, uint32_t* error) {
  int fd = pipe_internal::above_standard_streams(
      socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0));
  if (fd < 0) {
    *error = win_error_from_errno(errno);
    return -1;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  int result;
  for (;;) {
    if (wait && timeout_ms != kPipeWaitForever) {
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
      if (left <= 0) left = 1;
      timeval limit{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
      setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (result == 0 || errno != EINTR) break;
  }
  if (result != 0) {
    *error = (wait && errno == EAGAIN) ? win::ERROR_SEM_TIMEOUT : connect_error(errno);
    ::close(fd);
    return -1;
  }
  timeval no_limit{0, 0};
  int flags = fcntl(fd, F_GETFL);
  if ((wait && setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &no_limit, sizeof no_limit) != 0) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || !pipe_internal::keep_read_position(fd)) {
    *error = win_error_from_errno(errno);
    ::close(fd);
    return -1;
  }
  *error = 0;
  return fd;
}

}  // namespace

uint32_t pipe_open(std::string_view name, PipeHandle* handle) {
  *handle = kNoPipe;
  std::string path;
  uint32_t error = pipe_internal::prepare_socket_path(name, false, &path);
  if (error) {
    held.let_go();
    return error;
  }
  int fd = held.take(path);
  if (fd < 0) fd = connect_to(path, false, 0, &error);
  if (fd < 0) return error;
  *handle = fd;
  return 0;
}

uint32_t pipe_wait(std::string_view name, uint32_t timeout_ms) {
  held.let_go();
  std::string path;
  if (uint32_t error = pipe_internal::prepare_socket_path(name, false, &path)) return error;
  uint32_t error = 0;
  int fd = connect_to(path, true, timeout_ms == kPipeWaitDefault ? kDefaultWaitMs : timeout_ms, &error);
  if (fd < 0) return error;
  held.path = path;
  held.fd = fd;
  return 0;
}

uint32_t pipe_call(std::string_view name, const void* request, uint32_t request_size, void* reply,
                   uint32_t reply_size, uint32_t* reply_read, uint32_t timeout_ms) {
  *reply_read = 0;
  Pipe pipe;
  uint32_t error = pipe_open(name, pipe.receive());
  if (error == win::ERROR_PIPE_BUSY) {
    if ((error = pipe_wait(name, timeout_ms)) != 0) return error;
    error = pipe_open(name, pipe.receive());
  }
  if (error) return error;
  return pipe_transact(pipe.get(), request, request_size, reply, reply_size, reply_read);
}

}  // namespace platform
