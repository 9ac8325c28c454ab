// Token list transfer: the list's buffer filled from a frame and sent as one.
#include "token_transfer.h"

#include "foundation/ipc/ipc_frame_channels.h"

namespace kmrtoken {
namespace {

using foundation::FrameResult;

// The message of a list that has never held a buffer: an empty payload.
constexpr unsigned char kEmptyMessage[kLengthBytes] = {0, 0, 0, 0};

uint16_t result_of(FrameResult result) { return static_cast<uint16_t>(result); }

// The length and the payload together, from the bytes reserved ahead of the items.
const void* whole_message(TokenList* list, uint32_t* size) {
  size_t wire_size = 0;
  const void* message = tok_wire_message(list, &wire_size);
  if (message == nullptr) {
    *size = sizeof kEmptyMessage;
    return kEmptyMessage;
  }
  *size = static_cast<uint32_t>(wire_size);
  return message;
}

// Where a read puts the payload: the list's buffer, which may already hold the frame's start.
struct ReadInto {
  TokenList* list;
  bool lands;  // the frame lands in the list's buffer whole, the length in its reserved bytes
  uint32_t received = 0;

  char* room(uint32_t length) {
    if (!foundation::frame_length_allowed(length)) return nullptr;
    received = length;
    return lands ? tok_grow_receive_area(list, length) : tok_receive_area(list, length);
  }
};

// Reads one message into the emptied list. A list that has a buffer takes the frame into it
// whole; a new one reserves nothing before the length is known to be allowed.
uint16_t read_message(TokenList* list, foundation::FrameChannel& channel) {
  tok_empty(list);
  ReadInto into{list, list->buffer != nullptr};
  foundation::FrameLanding landing;
  if (into.lands) landing = {list->buffer, list->capacity};
  // One pointer captured: the room stays inside the function object, with no allocation.
  FrameResult result =
      foundation::frame_read(channel, [target = &into](uint32_t length) { return target->room(length); }, landing);
  const uint32_t received = into.received;
  if (result == FrameResult::kClosed) return kTransferClosed;
  if (result != FrameResult::kOk || !tok_commit_received(list, received)) {
    tok_empty(list);
    return kTransferError;
  }
  return kTransferOk;
}

}  // namespace

uint16_t transfer_pipe_read(TokenList* list, uint32_t pipe) {
  foundation::PipeFrameChannel channel(pipe);
  return read_message(list, channel);
}

uint16_t transfer_pipe_write(TokenList* list, uint32_t pipe) {
  foundation::PipeFrameChannel channel(pipe);
  uint32_t output_size = 0, input_size = 0;
  if (channel.chunk_sizes(&output_size, &input_size) != 0) return kTransferError;
  const char* payload = list->buffer != nullptr ? tok_payload(list) : nullptr;
  return result_of(foundation::frame_write(channel, payload, list->payload_length, output_size));
}

uint16_t transfer_ipc_read(TokenList* list, IpcConnection* connection) {
  foundation::ConnectionFrameChannel channel(connection);
  return read_message(list, channel);
}

uint16_t transfer_ipc_write(TokenList* list, IpcConnection* connection) {
  // One write, not two: readers take any split, and it is one system call and, on a pipe, one
  // message.
  uint32_t size = 0;
  const void* message = whole_message(list, &size);
  return foundation::ipc_write(connection, message, size) == 0 ? kTransferOk : kTransferError;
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

uint16_t transfer_ipc_read_done(TokenList* list) {
  return tok_commit_received(list, list->payload_length) ? kTransferOk : kTransferError;
}

uint16_t transfer_ipc_write_async(TokenList* list, IpcConnection* connection) {
  uint32_t size = 0;
  const void* message = whole_message(list, &size);
  return foundation::ipc_write_overlapped(connection, message, size) == 0 ? kTransferOk : kTransferError;
}

}  // namespace kmrtoken
