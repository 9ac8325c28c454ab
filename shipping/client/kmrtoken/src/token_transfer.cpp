// Token list transfer: the list's buffer filled from a frame and sent as one.
#include "token_transfer.h"

#include "foundation/ipc_frame_channels.h"

namespace kmrtoken {
namespace {

using foundation::FrameResult;

// The message of a list that has never held a buffer: an empty payload.
constexpr unsigned char kEmptyMessage[kLengthBytes] = {0, 0, 0, 0};

uint16_t result_of(FrameResult result) { return static_cast<uint16_t>(result); }

// Reads the announced payload into the emptied list.
uint16_t read_payload(TokenList* list, foundation::FrameChannel& channel, uint32_t length, uint32_t chunk) {
  if (!foundation::frame_length_allowed(length)) return kTransferError;
  char* area = tok_receive_area(list, length);
  if (foundation::frame_read_exact(channel, area, length, chunk) != FrameResult::kOk ||
      !tok_commit_received(list, length)) {
    tok_empty(list);
    return kTransferError;
  }
  return kTransferOk;
}

}  // namespace

uint16_t tok_read_message(TokenList* list, foundation::FrameChannel& channel, uint32_t chunk) {
  tok_empty(list);
  uint32_t length = 0;
  FrameResult result = foundation::frame_read_length(channel, &length);
  if (result != FrameResult::kOk) return result_of(result);
  return read_payload(list, channel, length, chunk);
}

uint16_t tok_write_message(TokenList* list, foundation::FrameChannel& channel, uint32_t chunk) {
  const char* payload = list->buffer != nullptr ? tok_payload(list) : nullptr;
  return result_of(foundation::frame_write(channel, payload, list->payload_length, chunk));
}

uint16_t transfer_pipe_read(TokenList* list, uint32_t pipe) {
  foundation::PipeFrameChannel channel(pipe);
  tok_empty(list);
  uint32_t length = 0;
  FrameResult result = foundation::frame_read_length(channel, &length);
  if (result != FrameResult::kOk) return result_of(result);
  uint32_t output_size = 0, input_size = 0;
  if (channel.chunk_sizes(&output_size, &input_size) != 0) return kTransferError;
  return read_payload(list, channel, length, input_size);
}

uint16_t transfer_pipe_write(TokenList* list, uint32_t pipe) {
  foundation::PipeFrameChannel channel(pipe);
  uint32_t output_size = 0, input_size = 0;
  if (channel.chunk_sizes(&output_size, &input_size) != 0) return kTransferError;
  return tok_write_message(list, channel, output_size);
}

uint16_t transfer_ipc_read(TokenList* list, IpcConnection* connection) {
  foundation::ConnectionFrameChannel channel(connection);
  return tok_read_message(list, channel, 0);
}

uint16_t transfer_ipc_write(TokenList* list, IpcConnection* connection) {
  foundation::ConnectionFrameChannel channel(connection);
  return tok_write_message(list, channel, 0);
}

uint16_t transfer_ipc_read_async(TokenList* list, IpcConnection* connection, uint32_t length) {
  tok_empty(list);
  if (!foundation::frame_length_allowed(length)) return kTransferError;
  char* area = tok_receive_area(list, length);
  if (length > 0) {
    uint32_t count = length;
    // A count of 0 means the other end has gone: no completion would ever come for it.
    if (foundation::ipc_read_overlapped(connection, area, &count) != 0 || count == 0) return kTransferError;
  }
  // The bytes come with the completion; the NUL after them keeps text scans inside the buffer.
  area[length] = '\0';
  list->payload_length = length;
  return kTransferOk;
}

uint16_t transfer_ipc_write_async(TokenList* list, IpcConnection* connection) {
  size_t size = 0;
  const void* message = tok_wire_message(list, &size);
  if (message == nullptr) {
    message = kEmptyMessage;
    size = sizeof kEmptyMessage;
  }
  return foundation::ipc_write_overlapped(connection, message, static_cast<uint32_t>(size)) == 0 ? kTransferOk
                                                                                                  : kTransferError;
}

}  // namespace kmrtoken
