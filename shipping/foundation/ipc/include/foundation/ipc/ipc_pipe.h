// The named pipe transport of the connection layer (kinds 1 and 4), over the platform's pipes.
//
// Server names are pipe paths ("\pipe\PKGQUOTE"), created on this machine as "\\.<path>". Client
// names beginning with two backslashes name a machine and are used as they are; others get
// "\\." in front. Pipes carry messages: a read returns at most one message, and a buffer shorter
// than the message gets its first part and 234 (more data). Results are 0 or the system error.
#pragma once

#include <cstdint>
#include <string>

#include "platform/completion_port.h"

namespace foundation {

inline constexpr uint32_t kPipeDefaultBufferSize = 4096;

// The full name of a client pipe name.
std::string ipc_pipe_full_name(const char* name);

// One more listening, non-blocking instance of the pipe; buffer size 0 means 4096.
[[nodiscard]] uint32_t ipc_pipe_create(const char* name, uint32_t* handle, uint32_t buffer_size);
// Takes the instance's client: 0 (also when it was connected already), 536 when none waits.
// A connected instance reads and writes blocking.
[[nodiscard]] uint32_t ipc_pipe_connect(uint32_t handle);
// Opens the pipe as a client, trying timeout_ms / 100 + 1 times (see ipc_retry.h).
[[nodiscard]] uint32_t ipc_pipe_open(const char* name, uint32_t* handle, uint32_t timeout_ms);
// One blocking read of up to *count bytes; a broken pipe gives *count 0 and 0.
[[nodiscard]] uint32_t ipc_pipe_read(uint32_t handle, void* buffer, uint32_t* count);
// Takes the next message whole in one receive, for a reader that never leaves a message part
// read: its first *count bytes into buffer, the rest into overflow. A message longer than both is
// an error, a broken pipe gives *count 0 and 0.
[[nodiscard]] uint32_t ipc_pipe_read_whole(uint32_t handle, void* buffer, uint32_t* count, void* overflow = nullptr,
                             uint32_t overflow_size = 0);
// Starts an overlapped read: *count the bytes when it finished at once, 1 when it goes on,
// 0 when the other end has gone.
[[nodiscard]] uint32_t ipc_pipe_read_overlapped(uint32_t handle, platform::Overlapped* overlapped, void* buffer,
                                  uint32_t* count);
[[nodiscard]] uint32_t ipc_pipe_write(uint32_t handle, const void* buffer, uint32_t count);
// Starts an overlapped write; going on counts as success.
[[nodiscard]] uint32_t ipc_pipe_write_overlapped(uint32_t handle, platform::Overlapped* overlapped, const void* buffer,
                                   uint32_t count);
// Writes one message and reads one reply; *reply_size becomes the bytes read.
[[nodiscard]] uint32_t ipc_pipe_transact(uint32_t handle, const void* request, uint16_t request_size, void* reply,
                           uint16_t* reply_size);
// Opens the pipe (waiting up to the time-out for a free instance), transacts once and closes.
[[nodiscard]] uint32_t ipc_pipe_call(const char* name, const void* request, uint32_t request_size, void* reply,
                       uint32_t* reply_size, uint32_t timeout_ms);
uint32_t ipc_pipe_close(uint32_t handle);
uint32_t ipc_pipe_disconnect(uint32_t handle);
// The buffer sizes as 16-bit values (larger sizes read as 65535); either pointer may be null.
[[nodiscard]] uint32_t ipc_pipe_get_info(uint32_t handle, uint16_t* output_size, uint16_t* input_size);
// 0 when nothing waits; 1 when bytes wait or the other end has gone.
uint32_t ipc_pipe_peek(uint32_t handle);
// Named pipes exist on every machine.
int ipc_has_pipes();

}  // namespace foundation
