// Token lists as framed messages on a frame channel, and the transfers of the exports.
#pragma once

#include <cstdint>

#include "foundation/ipc_connection.h"
#include "foundation/ipc_frame.h"
#include "token_store.h"

namespace kmrtoken {

inline constexpr uint16_t kTransferOk = 0;
inline constexpr uint16_t kTransferError = 1;
inline constexpr uint16_t kTransferClosed = 2;

// Reads one message into the list (emptied first), asking for at most chunk payload bytes at a
// time (0: all at once).
uint16_t tok_read_message(TokenList* list, foundation::FrameChannel& channel, uint32_t chunk);
// Writes the list as one message, the payload in pieces of at most chunk bytes (0: one write).
uint16_t tok_write_message(TokenList* list, foundation::FrameChannel& channel, uint32_t chunk);

// The transfers, on a pipe handle (in pieces of the pipe's buffer sizes) or a connection.
uint16_t transfer_pipe_read(TokenList* list, uint32_t pipe);
uint16_t transfer_pipe_write(TokenList* list, uint32_t pipe);
uint16_t transfer_ipc_read(TokenList* list, IpcConnection* connection);
uint16_t transfer_ipc_write(TokenList* list, IpcConnection* connection);
uint16_t transfer_ipc_read_async(TokenList* list, IpcConnection* connection, uint32_t length);
uint16_t transfer_ipc_write_async(TokenList* list, IpcConnection* connection);

}  // namespace kmrtoken
