// Frame channels over the pipe transport and over the connection layer.
#include "foundation/ipc/ipc_frame_channels.h"

#include "foundation/ipc/ipc_pipe.h"
#include "foundation/ipc/ipc_socket.h"
#include "platform/win_errors.h"

namespace foundation {
namespace {

namespace win = platform::win;

uint32_t or_default(uint16_t size) { return size != 0 ? size : kPipeDefaultBufferSize; }

}  // namespace

uint32_t PipeFrameChannel::read(void* buffer, uint32_t size, uint32_t* got) {
  *got = size;
  return ipc_pipe_read(handle_, buffer, got);
}

uint32_t PipeFrameChannel::read_whole(void* buffer, uint32_t size, uint32_t* got) {
  *got = size;
  return ipc_pipe_read_whole(handle_, buffer, got);
}

uint32_t PipeFrameChannel::read_whole_split(void* buffer, uint32_t size, void* overflow, uint32_t overflow_size,
                                            uint32_t* got) {
  *got = size;
  return ipc_pipe_read_whole(handle_, buffer, got, overflow, overflow_size);
}

uint32_t PipeFrameChannel::write(const void* buffer, uint32_t size) { return ipc_pipe_write(handle_, buffer, size); }

bool PipeFrameChannel::read_goes_on(uint32_t error) const { return error == win::ERROR_MORE_DATA; }

bool PipeFrameChannel::read_means_closed(uint32_t) const { return false; }

uint32_t PipeFrameChannel::chunk_sizes(uint32_t* output_size, uint32_t* input_size) const {
  uint16_t output = 0, input = 0;
  if (uint32_t error = ipc_pipe_get_info(handle_, &output, &input)) return error;
  *output_size = or_default(output);
  *input_size = or_default(input);
  return 0;
}

uint32_t ConnectionFrameChannel::read(void* buffer, uint32_t size, uint32_t* got) {
  *got = size;
  return ipc_read(connection_, buffer, got);
}

uint32_t ConnectionFrameChannel::write(const void* buffer, uint32_t size) {
  return ipc_write(connection_, buffer, size);
}

bool ConnectionFrameChannel::read_goes_on(uint32_t error) const {
  return ipc_is_pipe_kind(connection_->kind) && error == win::ERROR_MORE_DATA;
}

bool ConnectionFrameChannel::read_means_closed(uint32_t error) const {
  return connection_->kind == kIpcSocket && error == win::WSAECONNRESET;
}

bool ConnectionFrameChannel::takes_whole_messages() const { return ipc_is_pipe_kind(connection_->kind); }

uint32_t ConnectionFrameChannel::read_whole(void* buffer, uint32_t size, uint32_t* got) {
  *got = size;
  return ipc_pipe_read_whole(connection_->handle, buffer, got);
}


uint32_t ConnectionFrameChannel::read_whole_split(void* buffer, uint32_t size, void* overflow, uint32_t overflow_size,
                                                  uint32_t* got) {
  *got = size;
  return ipc_pipe_read_whole(connection_->handle, buffer, got, overflow, overflow_size);
}

uint32_t ConnectionFrameChannel::read_ahead(void* buffer, uint32_t size, uint32_t due, uint32_t* got) {
  if (connection_->kind != kIpcSocket || !ipc_socket_can_unread()) return read(buffer, due, got);
  *got = size;
  return ipc_socket_read_some(connection_->handle, buffer, got);
}

uint32_t ConnectionFrameChannel::give_back(const void* bytes, uint32_t size) {
  if (size == 0) return 0;
  return ipc_socket_unread(connection_->handle, bytes, size);
}

}  // namespace foundation
