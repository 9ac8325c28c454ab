// select over the original's fd sets (a count and an array of sockets), done with poll.
//
// Readable includes a closed or failed connection and a listener with a client waiting, as it
// did, and a socket that holds bytes given back to it; "except" reports out-of-band data and
// errors.
#include <poll.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <vector>

#include "platform/export.h"
#include "platform/win_errors.h"
#include "wsock32_kept.h"
#include "wsock32_state.h"

using namespace platform::winsock;
using wsock32::fail;

namespace {

constexpr short kReadable = POLLIN | POLLHUP | POLLERR | POLLRDHUP;
constexpr short kWritable = POLLOUT;
constexpr short kExceptional = POLLPRI | POLLERR;

struct Watch {
  FdSet* set;
  short events;
};

int timeout_ms(const TimeVal* timeout) {
  if (!timeout) return -1;
  if (timeout->tv_sec < 0 || timeout->tv_usec < 0) return 0;
  long long ms = static_cast<long long>(timeout->tv_sec) * 1000 + (timeout->tv_usec + 999) / 1000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

extern "C" {

API_EXPORT int wsock_select(int, FdSet* read, FdSet* write, FdSet* except, const TimeVal* timeout) {
  if (!wsock32::started()) return fail(platform::win::WSANOTINITIALISED);
  const Watch watches[] = {{read, kReadable}, {write, kWritable}, {except, kExceptional}};
  std::vector<pollfd> polled;
  for (const Watch& watch : watches) {
    if (!watch.set) continue;
    if (watch.set->fd_count > kFdSetSize) return fail(platform::win::WSAEINVAL);
    for (uint32_t i = 0; i < watch.set->fd_count; ++i) {
      SOCKET s = watch.set->fd_array[i];
      if (s > static_cast<SOCKET>(INT_MAX)) return fail(platform::win::WSAENOTSOCK);
      polled.push_back(pollfd{static_cast<int>(s), watch.events, 0});
    }
  }
  if (polled.empty()) return fail(platform::win::WSAEINVAL);
  // Held bytes are ready now: the others are only looked at, not waited for.
  bool held = false;
  for (std::size_t i = 0; read && i < read->fd_count; ++i) held = held || wsock32::kept::has_any(polled[i].fd);
  int ready;
  do {
    ready = poll(polled.data(), polled.size(), held ? 0 : timeout_ms(timeout));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return wsock32::fail_errno(errno);
  for (const pollfd& p : polled) {
    if (p.revents & POLLNVAL) return fail(platform::win::WSAENOTSOCK);
  }
  // Each set keeps the sockets that are ready for what it asked.
  int total = 0;
  std::size_t next = 0;
  for (const Watch& watch : watches) {
    if (!watch.set) continue;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < watch.set->fd_count; ++i, ++next) {
      const bool ready_now = (polled[next].revents & watch.events) ||
                             (watch.set == read && wsock32::kept::has_any(polled[next].fd));
      if (ready_now) watch.set->fd_array[kept++] = watch.set->fd_array[i];
    }
    watch.set->fd_count = kept;
    total += static_cast<int>(kept);
  }
  return total;
}

}  // extern "C"
