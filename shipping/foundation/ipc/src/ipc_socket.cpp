// The socket transport's server side and transfers: listen, accept, close, reads and writes,
// mode, buffer sizes and peek, through the bound socket library.
#include <algorithm>
#include <cstdint>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_listen_address.h"
#include "foundation/ipc/ipc_socket.h"
#include "ipc_socket_library.h"
#include "platform/win_errors.h"

namespace foundation {
namespace {

namespace ws = platform::winsock;
using socket_library::Functions;
using socket_library::to_socket;

// The largest backlog there is (the system cuts it to its own limit). WinSock 1.1 allowed at
// most 5; here a full queue does not refuse a client but leaves its connection to be reset.
constexpr int kListenBacklog = 0x7FFFFFFF;

// The socket calls take int lengths; larger transfers go in pieces of this size.
constexpr uint32_t kMaxPiece = 1u << 30;

// The library when the start count allows the call, else null.
const Functions* ready_library(uint16_t kind) {
  // With kind 2 a library that is not loaded yet is loaded and started here; with kind 1 the call
  // fails until someone has loaded it. Either way the start count must be above zero, so after the
  // last cleanup both kinds give null.
  return ipc_socket_ready(kind) ? socket_library::functions() : nullptr;
}

// The option's length is the size of the argument's type, so the caller has to pass the exact type
// the option expects: a Linger for the linger option, an int for the two others.
template <typename Value>
bool set_option(const Functions* f, ws::SOCKET s, int level, int option, const Value& value) {
  return f->setsockopt(s, level, option, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

}  // namespace

namespace socket_library {

// Both ends set the same.
uint32_t set_connection_options(const Functions* f, ws::SOCKET s) {
  const ws::Linger linger{1, 1};
  const int one = 1, zero = 0;
  // The chain stops at the first option that fails, so the last error still belongs to that call.
  // The socket stays open on failure; listen and connect both close it themselves.
  if (!set_option(f, s, ws::kSolSocket, ws::kSoLinger, linger) ||
      !set_option(f, s, ws::kIpProtoTcp, ws::kTcpNoDelay, one) ||
      !set_option(f, s, ws::kSolSocket, ws::kSoSndBuf, zero)) {
    return last_error();
  }
  return 0;
}

}  // namespace socket_library

// A port of zero lets the system choose one, which is then written back through port. The socket
// given back is non-blocking, and it stays 0 when the call fails.
uint32_t ipc_socket_listen(uint16_t* port, uint32_t* socket) {
  *socket = 0;
  const Functions* f = ready_library(1);
  if (f == nullptr) return kIpcUnavailable;
  ws::SOCKET s = f->socket(ws::kAfInet, ws::kSockStream, 0);
  if (s == ws::INVALID_SOCKET) return socket_library::last_error();
  // The error is read before the close, because closesocket is a socket call too and may replace
  // it.
  auto fail = [&] {
    uint32_t error = socket_library::last_error();
    f->closesocket(s);
    return error;
  };
  ws::SockAddrIn address{};
  address.sin_family = ws::kAfInet;
  address.sin_port = f->htons(*port);
  // No socket call need have failed here, so a fixed code is returned and not the library's last
  // error.
  if (!ipc_listen_address(&address.sin_addr.s_addr)) {
    f->closesocket(s);
    return platform::win::WSAEADDRNOTAVAIL;
  }
  if (f->bind(s, reinterpret_cast<const ws::SockAddr*>(&address), sizeof address) != 0) return fail();
  // bind has put the chosen port into the socket's name; it comes back in network order. The
  // caller's port is written here, so it may be changed even when a later step fails.
  if (*port == 0) {
    int length = sizeof address;
    if (f->getsockname(s, reinterpret_cast<ws::SockAddr*>(&address), &length) != 0) return fail();
    *port = f->ntohs(address.sin_port);
  }
  uint32_t non_blocking = 1;
  // Non-blocking mode makes an accept with no client waiting return at once with an error.
  if (f->listen(s, kListenBacklog) != 0 || f->ioctlsocket(s, ws::kFionbio, &non_blocking) != 0) return fail();
  // The helper has already fetched its error, so fail() is not used: it would ask for the last
  // error a second time.
  if (uint32_t error = socket_library::set_connection_options(f, s)) {
    f->closesocket(s);
    return error;
  }
  *socket = static_cast<uint32_t>(s);
  return 0;
}

uint32_t ipc_socket_accept(uint32_t listener, uint32_t* socket) {
  *socket = 0;
  const Functions* f = ready_library(1);
  if (f == nullptr) return kIpcUnavailable;
  // The client's address is not wanted, hence the two nulls. An empty queue on the non-blocking
  // listener also comes back through this error path.
  ws::SOCKET s = f->accept(to_socket(listener), nullptr, nullptr);
  if (s == ws::INVALID_SOCKET) return socket_library::last_error();
  // In WinSock an accepted socket takes over the listener's non-blocking mode. It is set back to
  // blocking because the read and write loops below wait inside recv and send, and the write takes
  // a short send for a lost connection.
  uint32_t blocking = 0;
  if (f->ioctlsocket(s, ws::kFionbio, &blocking) != 0) {
    uint32_t error = socket_library::last_error();
    f->closesocket(s);
    return error;
  }
  *socket = static_cast<uint32_t>(s);
  return 0;
}

// Gives closesocket's own result: 0, or SOCKET_ERROR as an unsigned value, not the code from
// last_error.
uint32_t ipc_socket_close(uint32_t socket) {
  const Functions* f = ready_library(1);
  if (f == nullptr) return kIpcUnavailable;
  return static_cast<uint32_t>(f->closesocket(to_socket(socket)));
}

// Reads the full count or reports none: count is set to zero first and filled in only once the
// loop has everything. Use ipc_socket_read_some to take what has arrived.
uint32_t ipc_socket_read(uint32_t socket, void* buffer, uint32_t* count) {
  const uint32_t wanted = *count;
  *count = 0;
  const Functions* f = ready_library(2);
  if (f == nullptr) return kIpcUnavailable;
  auto* bytes = static_cast<char*>(buffer);
  uint32_t got = 0;
  // recv may deliver less than asked, so each turn asks for the rest. With 3 GiB wanted, no single
  // request exceeds 1 GiB, which still fits the int length.
  while (got < wanted) {
    int n = f->recv(to_socket(socket), bytes + got, static_cast<int>(std::min(wanted - got, kMaxPiece)), 0);
    if (n == ws::SOCKET_ERROR) return socket_library::last_error();
    // The peer closed before the count was reached: the call succeeds with a count of zero, which
    // is how the caller sees the close.
    if (n == 0) return 0;
    got += static_cast<uint32_t>(n);
  }
  *count = got;
  return 0;
}

uint32_t ipc_socket_read_some(uint32_t socket, void* buffer, uint32_t* count) {
  const uint32_t wanted = *count;
  *count = 0;
  const Functions* f = ready_library(2);
  if (f == nullptr) return kIpcUnavailable;
  // One recv only, so the count may be smaller than wanted. Zero together with a return of 0 means
  // the peer has closed, unless zero bytes were wanted.
  int n = f->recv(to_socket(socket), static_cast<char*>(buffer), static_cast<int>(std::min(wanted, kMaxPiece)), 0);
  if (n == ws::SOCKET_ERROR) return socket_library::last_error();
  *count = static_cast<uint32_t>(n);
  return 0;
}

// Asks with kind 2, so the question itself may load the library. The entry is bound by name and
// may be missing while the rest of the library works.
bool ipc_socket_can_unread() {
  const Functions* f = ready_library(2);
  return f != nullptr && f->unreceive != nullptr;
}

uint32_t ipc_socket_unread(uint32_t socket, const void* bytes, uint32_t count) {
  const Functions* f = ready_library(2);
  // The library takes an int length. A count above INT32_MAX is refused as a whole, not split as
  // in the transfers.
  if (f == nullptr || f->unreceive == nullptr || count > static_cast<uint32_t>(INT32_MAX)) return kIpcUnavailable;
  if (f->unreceive(to_socket(socket), static_cast<const char*>(bytes), static_cast<int>(count)) != 0) {
    return socket_library::last_error();
  }
  return 0;
}

uint32_t ipc_socket_read_overlapped(uint32_t socket, platform::Overlapped* overlapped, void* buffer,
                                    uint32_t* count) {
  uint32_t done = 0;
  // Goes through the platform's overlapped read and not the bound library, so the start count is
  // not checked here.
  uint32_t error = platform::read_overlapped(static_cast<int>(socket), overlapped, buffer, *count, &done);
  if (error != 0 && error != platform::win::ERROR_IO_PENDING) {
    *count = 0;
    return error;
  }
  // Nothing yet, or a close: either way the completion tells.
  *count = error == 0 && done > 0 ? done : 1;
  return 0;
}

uint32_t ipc_socket_write(uint32_t socket, const void* buffer, uint32_t count) {
  const Functions* f = ready_library(2);
  if (f == nullptr) return kIpcUnavailable;
  const auto* bytes = static_cast<const char*>(buffer);
  uint32_t sent = 0;
  while (sent < count) {
    // The piece is kept so that the result can be compared with exactly what this turn asked for.
    int piece = static_cast<int>(std::min(count - sent, kMaxPiece));
    int n = f->send(to_socket(socket), bytes + sent, piece, 0);
    if (n == ws::SOCKET_ERROR) return socket_library::last_error();
    sent += static_cast<uint32_t>(n);
    // A blocking send moves everything or fails; a short one means the connection went.
    if (n < piece) return platform::win::WSAECONNRESET;
  }
  return 0;
}

uint32_t ipc_socket_write_overlapped(uint32_t socket, platform::Overlapped* overlapped, const void* buffer,
                                     uint32_t count) {
  uint32_t done = 0;
  uint32_t error = platform::write_overlapped(static_cast<int>(socket), overlapped, buffer, count, &done);
  // A pending write counts as success and its byte count is dropped; the completion reports it. As
  // with overlapped output in general, the buffer and the overlapped block must stay valid until
  // then.
  return error == platform::win::ERROR_IO_PENDING ? 0 : error;
}

uint32_t ipc_socket_set_nonblocking(uint32_t socket, uint16_t on) {
  const Functions* f = ready_library(1);
  if (f == nullptr) return kIpcUnavailable;
  uint32_t flag = on != 0 ? 1 : 0;
  return f->ioctlsocket(to_socket(socket), ws::kFionbio, &flag) == 0 ? 0 : socket_library::last_error();
}

uint32_t ipc_socket_get_buffer_sizes(uint32_t socket, uint16_t* output_size, uint16_t* input_size) {
  const Functions* f = ready_library(2);
  if (f == nullptr) return kIpcUnavailable;
  int size = 0;
  int length = sizeof size;
  if (f->getsockopt(to_socket(socket), ws::kSolSocket, ws::kSoRcvBuf, reinterpret_cast<char*>(&size), &length) != 0) {
    return socket_library::last_error();
  }
  // Only the input size is asked of the system. The output size is a constant, since
  // set_connection_options sets the real send buffer to zero.
  if (output_size != nullptr) *output_size = kSocketOutputBufferSize;
  // The result has 16 bits: a buffer of 65536 bytes is reported as 65535, where a plain cast would
  // give 0.
  if (input_size != nullptr) *input_size = static_cast<uint16_t>(std::clamp(size, 0, 0xFFFF));
  return 0;
}

uint32_t ipc_socket_peek(uint32_t socket) {
  const Functions* f = ready_library(1);
  if (f == nullptr) return 1;
  ws::FdSet readable;
  ws::fd_zero(readable);
  ws::fd_add(to_socket(socket), readable);
  const ws::TimeVal no_wait{0, 0};
  // Gives 0 only when select finds nothing to read. An error, like an unavailable library above,
  // gives 1, so the caller goes on to a read and meets the failure there. A closed connection
  // counts as readable too.
  return f->select(0, &readable, nullptr, nullptr, &no_wait) == 0 ? 0 : 1;
}

}  // namespace foundation
