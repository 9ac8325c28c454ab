// Token lists as framed messages: the transfers behind the exports.
#pragma once

#include <cstdint>

#include "foundation/ipc/ipc_connection.h"
#include "token_store.h"

namespace kmrtoken {

inline constexpr uint16_t kTransferOk = 0;
inline constexpr uint16_t kTransferError = 1;
inline constexpr uint16_t kTransferClosed = 2;

// The transfers, on a pipe handle (in pieces of the pipe's buffer sizes) or a connection.
[[nodiscard]] uint16_t transfer_pipe_read(TokenList* list, uint32_t pipe);
[[nodiscard]] uint16_t transfer_pipe_write(TokenList* list, uint32_t pipe);
[[nodiscard]] uint16_t transfer_ipc_read(TokenList* list, IpcConnection* connection);
[[nodiscard]] uint16_t transfer_ipc_write(TokenList* list, IpcConnection* connection);
[[nodiscard]] uint16_t transfer_ipc_read_async(TokenList* list, IpcConnection* connection, uint32_t length);
[[nodiscard]] uint16_t transfer_ipc_read_done(TokenList* list);
[[nodiscard]] uint16_t transfer_ipc_write_async(TokenList* list, IpcConnection* connection);

}  // namespace kmrtoken
