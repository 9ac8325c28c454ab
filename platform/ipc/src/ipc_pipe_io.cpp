// Message transfers on a pipe handle: read, write, transact, peek, mode and buffer sizes.
//
// A read first peeks (MSG_PEEK | MSG_TRUNC), which copies from the kernel's peek offset and tells
// how much of the current record is left; when all of it fitted, the record is dropped, else the
// offset has moved past the part delivered and the read reports ERROR_MORE_DATA. The position thus
// lives in the socket, shared by every module that reads the handle. A reader that always takes
// whole messages (pipe_read_whole) needs neither: one plain receive, into a buffer that holds
// the longest record or the rest the reader knows is due, or into two buffers that do together.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "ipc_pipe_internal.h"
#include "platform/ipc.h"
#include "platform/os.h"
#include "platform/win_errors.h"

namespace platform {
namespace pipe_internal {
namespace {

ssize_t recv_retrying(int fd, void* buffer, size_t size, int flags) {
  ssize_t n;
  do {
    n = os().recv(fd, buffer, size, flags);
  } while (n < 0 && errno == EINTR);
  return n;
}

bool is_listening(int fd) {
  int listening = 0;
  socklen_t length = sizeof listening;
  return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening;
}

}  // namespace

int above_standard_streams(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  int saved = errno;
  ::close(fd);
  errno = saved;
  return moved;
}

bool keep_read_position(int fd) {
  int start = 0;
  return setsockopt(fd, SOL_SOCKET, SO_PEEK_OFF, &start, sizeof start) == 0;
}

uint32_t transfer_error(int fd, int error) {
  if (error == EAGAIN) return win::ERROR_NO_DATA;
  if ((error == ENOTCONN || error == EINVAL) && is_listening(fd)) return win::ERROR_PIPE_LISTENING;
  return win_error_from_errno(error);
}

uint32_t read_message(int fd, void* buffer, uint32_t size, bool dont_wait, uint32_t* got) {
  *got = 0;
  const int wait_flag = dont_wait ? MSG_DONTWAIT : 0;
  ssize_t left = recv_retrying(fd, buffer, size, MSG_PEEK | MSG_TRUNC | wait_flag);
  if (left < 0) return transfer_error(fd, errno);
  // Writers never send empty records, so nothing left means the other end has gone.
  if (left == 0) return win::ERROR_BROKEN_PIPE;
  if (static_cast<size_t>(left) > size) {
    *got = size;
    return win::ERROR_MORE_DATA;
  }
  if (recv_retrying(fd, nullptr, 0, MSG_TRUNC | MSG_DONTWAIT) < 0) return transfer_error(fd, errno);
  *got = static_cast<uint32_t>(left);
  return 0;
}

uint32_t write_message(int fd, const void* buffer, uint32_t size, bool dont_wait, uint32_t* sent) {
  *sent = 0;
  const auto* bytes = static_cast<const char*>(buffer);
  const int flags = MSG_NOSIGNAL | (dont_wait ? MSG_DONTWAIT : 0);
  uint32_t record = kMaxRecord;
  while (*sent < size) {
    uint32_t length = size - *sent < record ? size - *sent : record;
    ssize_t n = os().send(fd, bytes + *sent, length, flags);
    if (n >= 0) {
      *sent += static_cast<uint32_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    // A small send buffer setting: records that fit it.
    if (errno == EMSGSIZE && record > 1024) {
      record /= 2;
      continue;
    }
    if (errno == EAGAIN) return 0;
    return transfer_error(fd, errno);
  }
  return 0;
}

}  // namespace pipe_internal

using namespace pipe_internal;

uint32_t pipe_read(PipeHandle handle, void* buffer, uint32_t size, uint32_t* read) {
  return read_message(handle, buffer, size, false, read);
}

uint32_t pipe_read_whole(PipeHandle handle, void* buffer, uint32_t size, uint32_t* read) {
  return pipe_read_whole_split(handle, buffer, size, nullptr, 0, read);
}

uint32_t pipe_read_whole_split(PipeHandle handle, void* buffer, uint32_t size, void* overflow, uint32_t overflow_size,
                               uint32_t* read) {
  *read = 0;
  iovec parts[2] = {{buffer, size}, {overflow, overflow_size}};
  msghdr message{};
  message.msg_iov = parts;
  message.msg_iovlen = overflow_size > 0 ? 2 : 1;
  ssize_t length;
  do {
    length = os().recvmsg(handle, &message, MSG_TRUNC);
  } while (length < 0 && errno == EINTR);
  if (length < 0) return transfer_error(handle, errno);
  if (length == 0) return win::ERROR_BROKEN_PIPE;
  if (static_cast<uint64_t>(length) > uint64_t{size} + overflow_size) return win::ERROR_INVALID_DATA;
  *read = static_cast<uint32_t>(length);
  return 0;
}

uint32_t pipe_write(PipeHandle handle, const void* buffer, uint32_t size, uint32_t* written) {
  return write_message(handle, buffer, size, false, written);
}

uint32_t pipe_transact(PipeHandle handle, const void* request, uint32_t request_size, void* reply,
                       uint32_t reply_size, uint32_t* reply_read) {
  *reply_read = 0;
  uint32_t written = 0;
  if (uint32_t error = pipe_write(handle, request, request_size, &written)) return error;
  if (written != request_size) return win::ERROR_NO_DATA;
  return pipe_read(handle, reply, reply_size, reply_read);
}

uint32_t pipe_peek(PipeHandle handle, uint32_t* available) {
  *available = 0;
  int queued = 0;
  if (ioctl(handle, FIONREAD, &queued) != 0) return transfer_error(handle, errno);
  int delivered = 0;
  socklen_t length = sizeof delivered;
  if (getsockopt(handle, SOL_SOCKET, SO_PEEK_OFF, &delivered, &length) != 0 || delivered < 0) delivered = 0;
  if (queued > delivered) {
    *available = static_cast<uint32_t>(queued - delivered);
    return 0;
  }
  pollfd poll_fd{handle, POLLIN | POLLRDHUP, 0};
  if (poll(&poll_fd, 1, 0) == 1 && (poll_fd.revents & (POLLHUP | POLLRDHUP | POLLERR))) {
    return win::ERROR_BROKEN_PIPE;
  }
  return 0;
}

uint32_t pipe_set_blocking(PipeHandle handle, bool blocking) {
  int listening = 0;
  socklen_t length = sizeof listening;
  if (getsockopt(handle, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0) {
    return win_error_from_errno(errno);
  }
  // Taking a client never waits; the mode matters once the instance is connected.
  if (listening) return 0;
  int flags = fcntl(handle, F_GETFL);
  if (flags < 0) return win_error_from_errno(errno);
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(handle, F_SETFL, flags) == 0 ? 0 : win_error_from_errno(errno);
}

uint32_t pipe_get_info(PipeHandle handle, uint32_t* output_size, uint32_t* input_size) {
  uint32_t size = kDefaultPipeBufferSize;
  if (!instance_buffer_size(handle, &size)) {
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(handle, SOL_SOCKET, SO_TYPE, &type, &length) != 0) return win_error_from_errno(errno);
    if (type != SOCK_SEQPACKET) return win::ERROR_INVALID_HANDLE;
  }
  if (output_size) *output_size = size;
  if (input_size) *input_size = size;
  return 0;
}

}  // namespace platform
