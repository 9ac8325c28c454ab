// The socket calls: create, bind, listen, accept, connect, close, mode, name, send and receive.
//
// Sends never raise SIGPIPE (MSG_NOSIGNAL): a peer that has gone is an error, WSAECONNRESET.
// A blocking send sends everything, as the original did; a non-blocking one what fits. Bytes
// given back to a socket (wsock_unrecv) are received again first (wsock32_kept.h).
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/export.h"
#include "platform/os.h"
#include "platform/win_errors.h"
#include "wsock32_address.h"
#include "wsock32_kept.h"
#include "wsock32_state.h"

using namespace platform::winsock;
using platform::win::WSAEFAULT;
using platform::win::WSAEINVAL;
using wsock32::descriptor;
using wsock32::fail;
using wsock32::fail_errno;

namespace {

bool is_non_blocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK);
}

// An interrupted connect goes on in the background; wait for its outcome.
int finish_interrupted_connect(int fd) {
  pollfd poll_fd{fd, POLLOUT, 0};
  while (poll(&poll_fd, 1, -1) < 0) {
    if (errno != EINTR) return fail_errno(errno);
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return fail_errno(errno);
  return error == 0 ? 0 : fail_errno(error);
}

}  // namespace

extern "C" {

API_EXPORT SOCKET wsock_socket(int family, int type, int protocol) {
  if (!wsock32::started()) {
    fail(platform::win::WSANOTINITIALISED);
    return INVALID_SOCKET;
  }
  if (family != kAfInet) {
    fail(platform::win::WSAEAFNOSUPPORT);
    return INVALID_SOCKET;
  }
  int fd = socket(AF_INET, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    fail_errno(errno);
    return INVALID_SOCKET;
  }
  wsock32::kept::drop(fd);
  return static_cast<SOCKET>(fd);
}

API_EXPORT int wsock_bind(SOCKET s, const SockAddr* address, int length) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  sockaddr_in in;
  if (!wsock32::to_system(address, length, &in)) return fail(WSAEFAULT);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0) return fail_errno(errno);
  return 0;
}

API_EXPORT int wsock_listen(SOCKET s, int backlog) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  return listen(fd, backlog) == 0 ? 0 : fail_errno(errno);
}

// The accepted socket takes the listener's blocking mode, as the original's did.
API_EXPORT SOCKET wsock_accept(SOCKET s, SockAddr* address, int* length) {
  int fd = descriptor(s);
  if (fd < 0) return INVALID_SOCKET;
  sockaddr_in peer{};
  socklen_t peer_length = sizeof peer;
  int flags = SOCK_CLOEXEC | (is_non_blocking(fd) ? SOCK_NONBLOCK : 0);
  int accepted;
  do {
    accepted = accept4(fd, reinterpret_cast<sockaddr*>(&peer), &peer_length, flags);
  } while (accepted < 0 && errno == EINTR);
  if (accepted < 0) {
    fail_errno(errno);
    return INVALID_SOCKET;
  }
  if (!wsock32::from_system(peer, address, length)) {
    ::close(accepted);
    fail(WSAEFAULT);
    return INVALID_SOCKET;
  }
  wsock32::kept::drop(accepted);
  return static_cast<SOCKET>(accepted);
}

API_EXPORT int wsock_connect(SOCKET s, const SockAddr* address, int length) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  sockaddr_in in;
  if (!wsock32::to_system(address, length, &in)) return fail(WSAEFAULT);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0) return 0;
  if (errno == EINTR) return finish_interrupted_connect(fd);
  // A non-blocking connect under way reads as "would block".
  if (errno == EINPROGRESS) return fail(platform::win::WSAEWOULDBLOCK);
  return fail_errno(errno);
}

API_EXPORT int closesocket(SOCKET s) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  wsock32::kept::drop(fd);
  return platform::os().close(fd) == 0 ? 0 : fail_errno(errno);
}

API_EXPORT int ioctlsocket(SOCKET s, int32_t command, uint32_t* argument) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (!argument) return fail(WSAEFAULT);
  if (command != kFionbio) return fail(WSAEINVAL);
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return fail_errno(errno);
  flags = *argument ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return fcntl(fd, F_SETFL, flags) == 0 ? 0 : fail_errno(errno);
}

API_EXPORT int wsock_getsockname(SOCKET s, SockAddr* address, int* length) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (!address || !length) return fail(WSAEFAULT);
  sockaddr_in in{};
  socklen_t in_length = sizeof in;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&in), &in_length) != 0) return fail_errno(errno);
  return wsock32::from_system(in, address, length) ? 0 : fail(WSAEFAULT);
}

API_EXPORT int wsock_send(SOCKET s, const char* buffer, int length, int flags) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) return fail(WSAEFAULT);
  // Sending on until all went or the system refuses needs no look at the mode: a non-blocking
  // socket refuses with "would block" once full, and then what went out is the result.
  int sent = 0;
  do {
    ssize_t n = platform::os().send(fd, buffer + sent, static_cast<size_t>(length - sent), flags | MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (sent > 0) break;
      return fail_errno(errno);
    }
    if (n == 0) break;
    sent += static_cast<int>(n);
  } while (sent < length);
  return sent;
}

API_EXPORT int wsock_recv(SOCKET s, char* buffer, int length, int flags) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) return fail(WSAEFAULT);
  if (uint32_t held = wsock32::kept::take(fd, buffer, static_cast<uint32_t>(length), (flags & kMsgPeek) != 0)) {
    return static_cast<int>(held);
  }
  ssize_t n;
  do {
    n = platform::os().recv(fd, buffer, static_cast<size_t>(length), flags);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? fail_errno(errno) : static_cast<int>(n);
}

API_EXPORT int wsock_unrecv(SOCKET s, const char* bytes, int length) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0 || (!bytes && length > 0)) return fail(WSAEFAULT);
  wsock32::kept::keep(fd, bytes, static_cast<uint32_t>(length));
  return 0;
}

}  // extern "C"
