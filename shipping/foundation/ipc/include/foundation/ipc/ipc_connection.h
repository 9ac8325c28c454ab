// The IPC connection: one record for every transport (named pipe, socket, local), the operations
// that dispatch on its kind, and the kind numbers.
//
// The record crosses library boundaries (client programs hand it to the client libraries by
// address), so its 32 bytes are fixed. Operations that fill a connection zero it first. Every
// operation returns 0 or the error of the failed call (the system error for pipes, the socket
// library's for sockets), and -1 for an unknown kind or when the socket library cannot be used.
// A connection is used by one thread at a time.
#pragma once

#include <cstdint>

#include "platform/completion_port.h"

struct IpcConnection {
  uint16_t kind;  // 1 named pipe, 2 socket, 4 local
  uint16_t reserved1;
  uint32_t handle;  // the pipe handle or the socket
  uint16_t server_end;  // 1 for ends made by ipc_listen and ipc_accept
  uint16_t reserved2;
  platform::Overlapped overlapped;  // for the two overlapped operations only
};
static_assert(sizeof(IpcConnection) == 32);

namespace foundation {

// Kinds, and their bits in a set of kinds (5 = local and named pipe, 7 = all three).
inline constexpr uint16_t kIpcNamedPipe = 1;
inline constexpr uint16_t kIpcSocket = 2;
inline constexpr uint16_t kIpcLocal = 4;

inline constexpr uint32_t kIpcUnavailable = 0xFFFFFFFF;  // -1: unknown kind, no socket library

inline bool ipc_is_pipe_kind(uint16_t kind) { return kind == kIpcNamedPipe || kind == kIpcLocal; }

// Sockets: starts the socket library (0 or -1). Pipes: nothing to do. The second argument is
// not used.
[[nodiscard]] uint32_t ipc_startup(uint16_t kind, uint16_t unused);
// Sockets: one counted release of the socket library.
uint32_t ipc_cleanup(uint16_t kind);
// A server end: a pipe instance of pipe_name with the buffer size, or a socket listening on
// *port (a port of 0 is replaced by the one the system chose).
[[nodiscard]] uint32_t ipc_listen(uint16_t kind, IpcConnection* connection, const char* pipe_name, uint16_t* port,
                    uint32_t buffer_size);
// Takes a waiting client. Nobody waiting: 536 on pipes, 10035 on sockets. An accepted pipe
// client takes over the listener's handle, so the listener must be made again, never closed.
[[nodiscard]] uint32_t ipc_accept(IpcConnection* listener, IpcConnection* accepted);
// A client end: the pipe of that name, or the socket server at host and port.
[[nodiscard]] uint32_t ipc_open(uint16_t kind, const char* name_or_host, uint16_t port, IpcConnection* connection,
                  uint32_t timeout_ms);
// A server pipe end disconnects its client first.
uint32_t ipc_close(IpcConnection* connection);
// Pipes: one read of up to *count bytes. Sockets: until *count bytes came. A peer that has gone
// gives *count 0 and 0.
[[nodiscard]] uint32_t ipc_read(IpcConnection* connection, void* buffer, uint32_t* count);
[[nodiscard]] uint32_t ipc_write(IpcConnection* connection, const void* buffer, uint32_t count);
// Overlapped transfers with the connection's block (its handle associated with a completion
// port). *count after a read: 0 the peer has closed, otherwise a completion will be posted.
[[nodiscard]] uint32_t ipc_read_overlapped(IpcConnection* connection, void* buffer, uint32_t* count);
[[nodiscard]] uint32_t ipc_write_overlapped(IpcConnection* connection, const void* buffer, uint32_t count);
// The buffer sizes; either pointer may be null.
[[nodiscard]] uint32_t ipc_get_buffer_sizes(IpcConnection* connection, uint16_t* output_size, uint16_t* input_size);
// 1 when data waits or the connection is broken, 0 when nothing waits.
uint32_t ipc_peek(IpcConnection* connection);

}  // namespace foundation
