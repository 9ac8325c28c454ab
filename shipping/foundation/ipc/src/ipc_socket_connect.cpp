// The socket transport's client side: choosing the server's address, the ICMP echo that proves
// it answers, and the connect with its retries.
#include <time.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_retry.h"
#include "foundation/ipc/ipc_socket.h"
#include "ipc_socket_library.h"
#include "platform/icmp.h"
#include "platform/win_errors.h"

namespace foundation {
namespace {

namespace ws = platform::winsock;
namespace win = platform::win;
using socket_library::Functions;

// Both the wait for one reply and the amount each unanswered echo takes off the time-out.
constexpr uint32_t kEchoWaitMs = 1000;
constexpr int kEchoErrorLimit = 10;
constexpr uint32_t kEchoErrorPauseMs = 50;

// An interrupted nanosleep stores the time left in the same variable, so the next turn sleeps only
// the rest. 1500 ms becomes 1 second and 500000000 nanoseconds.
void pause_ms(uint32_t ms) {
  timespec delay{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&delay, &delay) != 0) {
  }
}

// Checks the characters, not the form: "1.2" and "1-2" pass as well. It only decides whether a
// name lookup is tried.
bool is_dotted_text(std::string_view text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
  }
  return true;
}

// Echoes until the address answers or the time-out is used up. Replies from elsewhere count
// against the time-out too, so that the repeats end.
bool answers_echo(uint32_t address, uint32_t timeout_ms) {
  platform::IcmpSocket icmp;
  // Without an ICMP socket nothing can be proved, so the address counts as answering and the
  // connect itself has to decide.
  if (icmp.open() != 0) return true;
  uint8_t data[16];
  std::memset(data, 'A', sizeof data);
  // Signed, so that it can drop below zero. With 2500 ms it goes 1500, 500, -500: three echoes. A
  // time-out of 0 still sends one.
  int64_t left = timeout_ms;
  int errors = 0;
  for (;;) {
    platform::IcmpEchoReply reply{};
    uint32_t result = icmp.send_echo(address, data, kEchoWaitMs, &reply);
    if (result == 0 && reply.address == address && reply.status == win::IP_SUCCESS) return true;
    if (result == 0 || result == win::IP_REQ_TIMED_OUT) {
      left -= kEchoWaitMs;
      if (left <= 0) return false;
      continue;
    }
    // Other errors are counted over the whole call, not in a row, and take nothing off the
    // time-out. The tenth gives up, after nine pauses of 50 ms.
    if (++errors >= kEchoErrorLimit) return false;
    pause_ms(kEchoErrorPauseMs);
  }
}

// The address of one host text: dotted, or a name resolved to its first address.
uint32_t address_of(const Functions* f, const std::string& host) {
  if (!is_dotted_text(host)) {
    const ws::HostEnt* entry = f->gethostbyname(host.c_str());
    // The entry belongs to the library, so the address is copied out; it is already in network
    // order. A failed lookup falls through to inet_addr below.
    if (entry != nullptr && entry->h_addr_list != nullptr && entry->h_addr_list[0] != nullptr &&
        entry->h_length == 4) {
      uint32_t address;
      std::memcpy(&address, entry->h_addr_list[0], sizeof address);
      return address;
    }
  }
  return f->inet_addr(host.c_str());
}

// Runs of blanks, and blanks at either end, give no empty parts. The last part ends at the text's
// size, and the next start then lies past it and ends the loop.
std::vector<std::string> split_at_blanks(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) blank = text.size();
    if (blank > start) parts.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return parts;
}

// The first address of the host text that answers, or false.
bool choose_address(const Functions* f, const char* host, uint32_t timeout_ms, uint32_t* address) {
  std::string_view text = host != nullptr ? host : "";
  if (text.find(' ') == std::string_view::npos) {
    *address = address_of(f, std::string(text));
    return answers_echo(*address, timeout_ms);
  }
  // A list holds addresses only, so no names are looked up. Each one gets the full time-out: three
  // silent addresses at 2000 ms take up to about six seconds.
  for (const std::string& dotted : split_at_blanks(text)) {
    *address = f->inet_addr(dotted.c_str());
    if (answers_echo(*address, timeout_ms)) return true;
  }
  return false;
}

}  // namespace

// Gives 1 also when no ICMP socket can be opened, as answers_echo then assumes an answer.
int ipc_socket_ping(const char* address, uint32_t timeout_ms) {
  const Functions* f = ipc_socket_ready(2) ? socket_library::functions() : nullptr;
  if (f == nullptr || address == nullptr) return 0;
  return answers_echo(f->inet_addr(address), timeout_ms) ? 1 : 0;
}

uint32_t ipc_socket_connect(const char* host, uint16_t port, uint32_t* socket, uint32_t timeout_ms) {
  *socket = 0;
  const Functions* f = ipc_socket_ready(2) ? socket_library::functions() : nullptr;
  if (f == nullptr) return kIpcUnavailable;
  ws::SockAddrIn address{};
  address.sin_family = ws::kAfInet;
  address.sin_port = f->htons(port);
  if (!choose_address(f, host, timeout_ms, &address.sin_addr.s_addr)) return kIpcUnavailable;

  ws::SOCKET s = ws::INVALID_SOCKET;
  // One attempt. Each gets a new socket, and a failed one is closed and reset to invalid before
  // the next, so no socket is left over when the retries give up.
  SocketConnectSteps steps{
      [&]() -> uint32_t {
        s = f->socket(ws::kAfInet, ws::kSockStream, 0);
        if (s == ws::INVALID_SOCKET) return socket_library::last_error();
        if (f->connect(s, reinterpret_cast<const ws::SockAddr*>(&address), sizeof address) == 0) return 0;
        uint32_t error = socket_library::last_error();
        f->closesocket(s);
        s = ws::INVALID_SOCKET;
        return error;
      },
      pause_ms,
  };
  // The time-out is used afresh for the retries; time spent on the echoes is not taken off.
  if (uint32_t error = retry_socket_connect(timeout_ms, steps)) return error;
  if (uint32_t error = socket_library::set_connection_options(f, s)) {
    f->closesocket(s);
    return error;
  }
  *socket = static_cast<uint32_t>(s);
  return 0;
}

}  // namespace foundation
