// The named pipe transport over the platform's message pipes.
#include "foundation/ipc/ipc_pipe.h"

#include <time.h>

#include <algorithm>

#include "foundation/ipc/ipc_retry.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace foundation {
namespace {

namespace win = platform::win;

platform::PipeHandle pipe_of(uint32_t handle) { return static_cast<platform::PipeHandle>(handle); }

uint16_t as_16_bits(uint32_t size) { return static_cast<uint16_t>(std::min<uint32_t>(size, 0xFFFF)); }

void pause_ms(uint32_t ms) {
  timespec delay{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&delay, &delay) != 0) {
  }
}

std::string local_name(const char* name) { return std::string("\\\\.") + (name != nullptr ? name : ""); }

}  // namespace

std::string ipc_pipe_full_name(const char* name) {
  if (name != nullptr && name[0] == '\\' && name[1] == '\\') return name;
  return local_name(name);
}

uint32_t ipc_pipe_create(const char* name, uint32_t* handle, uint32_t buffer_size) {
  if (buffer_size == 0) buffer_size = kPipeDefaultBufferSize;
  platform::PipeHandle instance = platform::kNoPipe;
  uint32_t error = platform::pipe_create(local_name(name), buffer_size, &instance);
  if (error == 0) *handle = static_cast<uint32_t>(instance);
  return error;
}

uint32_t ipc_pipe_connect(uint32_t handle) {
  uint32_t error = platform::pipe_connect(pipe_of(handle));
  if (error != 0 && error != win::ERROR_PIPE_CONNECTED) return error;
  return platform::pipe_set_blocking(pipe_of(handle), true);
}

uint32_t ipc_pipe_open(const char* name, uint32_t* handle, uint32_t timeout_ms) {
  const std::string full_name = ipc_pipe_full_name(name);
  platform::PipeHandle opened = platform::kNoPipe;
  PipeOpenSteps steps{
      [&] { return platform::pipe_open(full_name, &opened); },
      [&] { return platform::pipe_wait(full_name, timeout_ms); },
      pause_ms,
  };
  if (uint32_t error = retry_pipe_open(timeout_ms, steps)) return error;
  if (uint32_t error = platform::pipe_set_blocking(opened, true)) {
    platform::pipe_close(opened);
    return error;
  }
  *handle = static_cast<uint32_t>(opened);
  return 0;
}

uint32_t ipc_pipe_read(uint32_t handle, void* buffer, uint32_t* count) {
  uint32_t got = 0;
  uint32_t error = platform::pipe_read(pipe_of(handle), buffer, *count, &got);
  *count = got;
  return error == win::ERROR_BROKEN_PIPE ? 0 : error;
}

uint32_t ipc_pipe_read_whole(uint32_t handle, void* buffer, uint32_t* count, void* overflow, uint32_t overflow_size) {
  uint32_t got = 0;
  uint32_t error = platform::pipe_read_whole_split(pipe_of(handle), buffer, *count, overflow, overflow_size, &got);
  *count = got;
  return error == win::ERROR_BROKEN_PIPE ? 0 : error;
}

uint32_t ipc_pipe_read_overlapped(uint32_t handle, platform::Overlapped* overlapped, void* buffer,
                                  uint32_t* count) {
  uint32_t done = 0;
  uint32_t error = platform::read_overlapped(pipe_of(handle), overlapped, buffer, *count, &done);
  if (error == 0) {
    *count = done;
    return 0;
  }
  *count = error == win::ERROR_IO_PENDING ? 1 : 0;
  if (error == win::ERROR_IO_PENDING || error == win::ERROR_BROKEN_PIPE) return 0;
  return error;
}

uint32_t ipc_pipe_write(uint32_t handle, const void* buffer, uint32_t count) {
  uint32_t written = 0;
  uint32_t error = platform::pipe_write(pipe_of(handle), buffer, count, &written);
  if (error == 0 && written != count) return win::ERROR_NO_DATA;
  return error;
}

uint32_t ipc_pipe_write_overlapped(uint32_t handle, platform::Overlapped* overlapped, const void* buffer,
                                   uint32_t count) {
  uint32_t done = 0;
  uint32_t error = platform::write_overlapped(pipe_of(handle), overlapped, buffer, count, &done);
  return error == win::ERROR_IO_PENDING ? 0 : error;
}

uint32_t ipc_pipe_transact(uint32_t handle, const void* request, uint16_t request_size, void* reply,
                           uint16_t* reply_size) {
  uint32_t got = 0;
  uint32_t error = platform::pipe_transact(pipe_of(handle), request, request_size, reply, *reply_size, &got);
  *reply_size = static_cast<uint16_t>(got);
  return error;
}

uint32_t ipc_pipe_call(const char* name, const void* request, uint32_t request_size, void* reply,
                       uint32_t* reply_size, uint32_t timeout_ms) {
  uint32_t got = 0;
  uint32_t error = platform::pipe_call(ipc_pipe_full_name(name), request, request_size, reply, *reply_size, &got,
                                       timeout_ms);
  *reply_size = got & 0xFFFF;
  return error;
}

uint32_t ipc_pipe_close(uint32_t handle) { return platform::pipe_close(pipe_of(handle)); }

uint32_t ipc_pipe_disconnect(uint32_t handle) { return platform::pipe_disconnect(pipe_of(handle)); }

uint32_t ipc_pipe_get_info(uint32_t handle, uint16_t* output_size, uint16_t* input_size) {
  uint32_t output = 0, input = 0;
  if (uint32_t error = platform::pipe_get_info(pipe_of(handle), &output, &input)) return error;
  if (output_size != nullptr) *output_size = as_16_bits(output);
  if (input_size != nullptr) *input_size = as_16_bits(input);
  return 0;
}

uint32_t ipc_pipe_peek(uint32_t handle) {
  uint32_t available = 0;
  return platform::pipe_peek(pipe_of(handle), &available) != 0 || available > 0 ? 1 : 0;
}

int ipc_has_pipes() { return 1; }

}  // namespace foundation
