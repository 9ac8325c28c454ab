// Start-up and clean-up of the socket library, the last error, and handle checks.
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/export.h"
#include "platform/win_errors.h"
#include "wsock32_state.h"

namespace wsock32 {
namespace {

std::mutex start_mutex;
// Changed under the lock; read without it, as every socket call asks.
std::atomic<int> start_count{0};
thread_local uint32_t thread_last_error = 0;

}  // namespace

bool started() { return start_count.load(std::memory_order_acquire) > 0; }

bool start() {
  std::lock_guard lock(start_mutex);
  ++start_count;
  return true;
}

bool finish() {
  std::lock_guard lock(start_mutex);
  if (start_count == 0) return false;
  --start_count;
  return true;
}

void set_last_error(uint32_t error) { thread_last_error = error; }
int last_error() { return static_cast<int>(thread_last_error); }

int fail(uint32_t error) {
  set_last_error(error);
  return platform::winsock::SOCKET_ERROR;
}

int fail_errno(int error) { return fail(platform::wsa_error_from_errno(error)); }

int descriptor(SOCKET s) {
  if (!started()) return fail(platform::win::WSANOTINITIALISED);
  if (s > static_cast<SOCKET>(INT_MAX)) return fail(platform::win::WSAENOTSOCK);
  return static_cast<int>(s);
}

}  // namespace wsock32

using namespace platform::winsock;

extern "C" {

// This library speaks version 1.1: a request for a later one is granted 1.1, one below 1.0 refused.
API_EXPORT int WSAStartup(uint16_t version, WsaData* data) {
  if (!data) return static_cast<int>(platform::win::WSAEFAULT);
  std::memset(data, 0, sizeof *data);
  data->wHighVersion = kVersion11;
  const unsigned major = version & 0xFF, minor = version >> 8;
  if (major < 1) return static_cast<int>(platform::win::WSAVERNOTSUPPORTED);
  data->wVersion = (major > 1 || minor > 1) ? kVersion11 : version;
  std::strcpy(data->szDescription, "WinSock 1.1 over BSD sockets");
  std::strcpy(data->szSystemStatus, "Running");
  data->iMaxSockets = 32767;
  data->iMaxUdpDg = 65467;
  wsock32::start();
  return 0;
}

API_EXPORT int WSACleanup() {
  if (!wsock32::finish()) return wsock32::fail(platform::win::WSANOTINITIALISED);
  return 0;
}

API_EXPORT int WSAGetLastError() { return wsock32::last_error(); }

}  // extern "C"
