// The socket transport of the connection layer (kind 2): TCP over IPv4 through the socket library
// WSOCK32, loaded by name and bound by ordinal on first use.
//
// Results are 0 or the socket library's last error, and -1 when the library cannot be used.
// Readiness: the calls that need a started library (listen, accept, close, non-blocking mode)
// refuse with -1 once the start count has fallen to 0; connect, reads and writes load and start
// it when nobody has. Sockets are held in 32 bits, as the connection record holds them.
//
// A host given to connect is a name, a dotted address, or an address list (dotted addresses
// separated by single blanks) of which the first that answers an ICMP echo is used. Where
// ICMP echo sockets are not allowed to us, every address counts as answering.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/completion_port.h"

namespace foundation {

inline constexpr uint16_t kSocketOutputBufferSize = 65535;

// Loads and binds the library once per process, then starts it and counts the start: 0 or -1.
[[nodiscard]] uint32_t ipc_socket_load();
// One counted release; the library is cleaned up once for every start.
void ipc_socket_cleanup();
// Whether the start count is above 0. Never loaded: kind 1 gives 0, kind 2 loads first.
int ipc_socket_ready(uint16_t kind);
// The lock of the start count.
void ipc_socket_lock();
void ipc_socket_unlock();

// A non-blocking listening socket on *port (0: the system chooses and *port says which).
[[nodiscard]] uint32_t ipc_socket_listen(uint16_t* port, uint32_t* socket);
// Takes one waiting client as a blocking socket; 10035 when nobody waits.
[[nodiscard]] uint32_t ipc_socket_accept(uint32_t listener, uint32_t* socket);
// Connects to host (see above) and port, retrying a refused connect within the time-out.
[[nodiscard]] uint32_t ipc_socket_connect(const char* host, uint16_t port, uint32_t* socket, uint32_t timeout_ms);
// The close call's own result (0 or -1); -1 when the library is not started.
uint32_t ipc_socket_close(uint32_t socket);
// Receives until *count bytes came. A close by the peer gives *count 0 and 0, even after a part
// came; an error gives *count 0 and the error.
[[nodiscard]] uint32_t ipc_socket_read(uint32_t socket, void* buffer, uint32_t* count);
// One receive of up to *count bytes; *count the bytes received (0 on close or error).
[[nodiscard]] uint32_t ipc_socket_read_some(uint32_t socket, void* buffer, uint32_t* count);
// Whether the library takes bytes back (ipc_socket_unread), so that a reader may receive more
// than it knows to be due.
bool ipc_socket_can_unread();
// Gives back bytes received past what the reader wanted: the next reads of the socket receive
// them first. 0, the error, or -1 where the library cannot take them.
[[nodiscard]] uint32_t ipc_socket_unread(uint32_t socket, const void* bytes, uint32_t count);
// Starts an overlapped read: *count the bytes when some came at once, else 1 (a completion follows).
[[nodiscard]] uint32_t ipc_socket_read_overlapped(uint32_t socket, platform::Overlapped* overlapped, void* buffer,
                                    uint32_t* count);
[[nodiscard]] uint32_t ipc_socket_write(uint32_t socket, const void* buffer, uint32_t count);
[[nodiscard]] uint32_t ipc_socket_write_overlapped(uint32_t socket, platform::Overlapped* overlapped, const void* buffer,
                                     uint32_t count);
[[nodiscard]] uint32_t ipc_socket_set_nonblocking(uint32_t socket, uint16_t on);
// Output always 65535; input the receive buffer size (65535 when larger).
[[nodiscard]] uint32_t ipc_socket_get_buffer_sizes(uint32_t socket, uint16_t* output_size, uint16_t* input_size);
// 1 when the socket is readable (data or a close) or the library is not started; 0 otherwise.
uint32_t ipc_socket_peek(uint32_t socket);
// 1 when the dotted address answers an ICMP echo within the time-out (or ICMP is not allowed).
int ipc_socket_ping(const char* address, uint32_t timeout_ms);
// This machine's addresses as an address list, cut to the buffer: 0, the error of reading the
// interfaces, or -1 when the socket library cannot be used.
[[nodiscard]] uint32_t ipc_local_tcp_address(char* text, size_t size);
// 1 when this machine has TCP/IP (loopback counts).
int ipc_has_tcp();
int ipc_has_tcp_2();

}  // namespace foundation
