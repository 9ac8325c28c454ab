// Socket options, translated from the original's numbers and records: linger, the buffer sizes
// and the delay of small segments, the ones the transports set and read.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/export.h"
#include "platform/win_errors.h"
#include "wsock32_state.h"

using namespace platform::winsock;
using wsock32::descriptor;
using wsock32::fail;
using wsock32::fail_errno;

namespace {

struct SystemOption {
  int level;
  int name;
};

bool translate(int level, int option, SystemOption* out) {
  if (level == kSolSocket && option == kSoLinger) *out = {SOL_SOCKET, SO_LINGER};
  else if (level == kSolSocket && option == kSoSndBuf) *out = {SOL_SOCKET, SO_SNDBUF};
  else if (level == kSolSocket && option == kSoRcvBuf) *out = {SOL_SOCKET, SO_RCVBUF};
  else if (level == kIpProtoTcp && option == kTcpNoDelay) *out = {IPPROTO_TCP, TCP_NODELAY};
  else return false;
  return true;
}

}  // namespace

extern "C" {

API_EXPORT int wsock_setsockopt(SOCKET s, int level, int option, const char* value, int length) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  SystemOption system;
  if (!translate(level, option, &system)) return fail(platform::win::WSAENOPROTOOPT);
  if (system.name == SO_LINGER) {
    Linger original;
    if (!value || length < static_cast<int>(sizeof original)) return fail(platform::win::WSAEFAULT);
    std::memcpy(&original, value, sizeof original);
    linger converted{original.l_onoff != 0, original.l_linger};
    return setsockopt(fd, SOL_SOCKET, SO_LINGER, &converted, sizeof converted) == 0 ? 0 : fail_errno(errno);
  }
  int number;
  if (!value || length < static_cast<int>(sizeof number)) return fail(platform::win::WSAEFAULT);
  std::memcpy(&number, value, sizeof number);
  // The original's zero send buffer sends straight from the caller's bytes. The system has no such
  // mode: its smallest buffer would instead hold a send back until the peer acknowledges each few
  // kilobytes, so zero leaves the system's own sizing in place.
  if (system.name == SO_SNDBUF && number == 0) return 0;
  return setsockopt(fd, system.level, system.name, &number, sizeof number) == 0 ? 0 : fail_errno(errno);
}

API_EXPORT int wsock_getsockopt(SOCKET s, int level, int option, char* value, int* length) {
  int fd = descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  SystemOption system;
  if (!translate(level, option, &system)) return fail(platform::win::WSAENOPROTOOPT);
  if (system.name == SO_LINGER) {
    linger current{};
    socklen_t size = sizeof current;
    if (!value || !length || *length < static_cast<int>(sizeof(Linger))) return fail(platform::win::WSAEFAULT);
    if (getsockopt(fd, SOL_SOCKET, SO_LINGER, &current, &size) != 0) return fail_errno(errno);
    Linger original{static_cast<uint16_t>(current.l_onoff != 0), static_cast<uint16_t>(current.l_linger)};
    std::memcpy(value, &original, sizeof original);
    *length = sizeof original;
    return 0;
  }
  int number = 0;
  socklen_t size = sizeof number;
  if (!value || !length || *length < static_cast<int>(sizeof number)) return fail(platform::win::WSAEFAULT);
  if (getsockopt(fd, system.level, system.name, &number, &size) != 0) return fail_errno(errno);
  std::memcpy(value, &number, sizeof number);
  *length = sizeof number;
  return 0;
}

}  // extern "C"
