// The connection layer: each operation passes the connection to its kind's transport.
#include "foundation/ipc/ipc_connection.h"

#include <cstring>

#include "foundation/ipc/ipc_pipe.h"
#include "foundation/ipc/ipc_socket.h"

namespace foundation {
namespace {

void clear(IpcConnection* connection, uint16_t kind, uint16_t server_end) {
  std::memset(connection, 0, sizeof *connection);
  connection->kind = kind;
  connection->server_end = server_end;
}

bool known_kind(uint16_t kind) { return ipc_is_pipe_kind(kind) || kind == kIpcSocket; }

}  // namespace

uint32_t ipc_startup(uint16_t kind, uint16_t) {
  if (ipc_is_pipe_kind(kind)) return 0;
  if (kind == kIpcSocket) return ipc_socket_load() == 0 ? 0 : kIpcUnavailable;
  return kIpcUnavailable;
}

uint32_t ipc_cleanup(uint16_t kind) {
  if (ipc_is_pipe_kind(kind)) return 0;
  if (kind != kIpcSocket) return kIpcUnavailable;
  ipc_socket_cleanup();
  return 0;
}

uint32_t ipc_listen(uint16_t kind, IpcConnection* connection, const char* pipe_name, uint16_t* port,
                    uint32_t buffer_size) {
  if (!known_kind(kind)) {
    clear(connection, 0, 0);
    return kIpcUnavailable;
  }
  clear(connection, kind, 1);
  if (ipc_is_pipe_kind(kind)) return ipc_pipe_create(pipe_name, &connection->handle, buffer_size);
  return ipc_socket_listen(port, &connection->handle);
}

uint32_t ipc_accept(IpcConnection* listener, IpcConnection* accepted) {
  if (!known_kind(listener->kind)) {
    clear(accepted, 0, 0);
    return kIpcUnavailable;
  }
  clear(accepted, listener->kind, 1);
  if (ipc_is_pipe_kind(listener->kind)) {
    uint32_t error = ipc_pipe_connect(listener->handle);
    if (error == 0) accepted->handle = listener->handle;
    return error;
  }
  return ipc_socket_accept(listener->handle, &accepted->handle);
}

uint32_t ipc_open(uint16_t kind, const char* name_or_host, uint16_t port, IpcConnection* connection,
                  uint32_t timeout_ms) {
  if (!known_kind(kind)) {
    clear(connection, 0, 0);
    return kIpcUnavailable;
  }
  clear(connection, kind, 0);
  if (ipc_is_pipe_kind(kind)) return ipc_pipe_open(name_or_host, &connection->handle, timeout_ms);
  return ipc_socket_connect(name_or_host, port, &connection->handle, timeout_ms);
}

uint32_t ipc_close(IpcConnection* connection) {
  if (ipc_is_pipe_kind(connection->kind)) {
    if (connection->server_end != 0) ipc_pipe_disconnect(connection->handle);
    return ipc_pipe_close(connection->handle);
  }
  if (connection->kind == kIpcSocket) return ipc_socket_close(connection->handle);
  return kIpcUnavailable;
}

uint32_t ipc_read(IpcConnection* connection, void* buffer, uint32_t* count) {
  if (ipc_is_pipe_kind(connection->kind)) return ipc_pipe_read(connection->handle, buffer, count);
  if (connection->kind == kIpcSocket) return ipc_socket_read(connection->handle, buffer, count);
  return kIpcUnavailable;
}

uint32_t ipc_write(IpcConnection* connection, const void* buffer, uint32_t count) {
  if (ipc_is_pipe_kind(connection->kind)) return ipc_pipe_write(connection->handle, buffer, count);
  if (connection->kind == kIpcSocket) return ipc_socket_write(connection->handle, buffer, count);
  return kIpcUnavailable;
}

uint32_t ipc_read_overlapped(IpcConnection* connection, void* buffer, uint32_t* count) {
  if (ipc_is_pipe_kind(connection->kind)) {
    return ipc_pipe_read_overlapped(connection->handle, &connection->overlapped, buffer, count);
  }
  if (connection->kind == kIpcSocket) {
    return ipc_socket_read_overlapped(connection->handle, &connection->overlapped, buffer, count);
  }
  return kIpcUnavailable;
}

uint32_t ipc_write_overlapped(IpcConnection* connection, const void* buffer, uint32_t count) {
  if (ipc_is_pipe_kind(connection->kind)) {
    return ipc_pipe_write_overlapped(connection->handle, &connection->overlapped, buffer, count);
  }
  if (connection->kind == kIpcSocket) {
    return ipc_socket_write_overlapped(connection->handle, &connection->overlapped, buffer, count);
  }
  return kIpcUnavailable;
}

uint32_t ipc_get_buffer_sizes(IpcConnection* connection, uint16_t* output_size, uint16_t* input_size) {
  if (ipc_is_pipe_kind(connection->kind)) return ipc_pipe_get_info(connection->handle, output_size, input_size);
  if (connection->kind == kIpcSocket) return ipc_socket_get_buffer_sizes(connection->handle, output_size, input_size);
  return kIpcUnavailable;
}

uint32_t ipc_peek(IpcConnection* connection) {
  if (ipc_is_pipe_kind(connection->kind)) return ipc_pipe_peek(connection->handle);
  if (connection->kind == kIpcSocket) return ipc_socket_peek(connection->handle);
  return kIpcUnavailable;
}

}  // namespace foundation
