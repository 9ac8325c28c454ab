// What the pipe sources and the completion port share: the directory check, message transfers
// on one descriptor, and the server side's bookkeeping of its instances.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ipc.h"

namespace platform::pipe_internal {

// The largest message sent as one record; longer writes go out as several.
constexpr uint32_t kMaxRecord = kMaxPipeMessage;

// The socket file of a name after the directory check: a server creates the directory, a
// client only checks it (a missing one means no server: ERROR_FILE_NOT_FOUND).
uint32_t prepare_socket_path(std::string_view name, bool server, std::string* path);

// Moves a descriptor above the standard streams (handles are never 0, 1 or 2). Returns the
// descriptor to use, or -1 with errno set (the original is closed either way on failure).
int above_standard_streams(int fd);
// Lets reads keep their place within a message (see read_message).
bool keep_read_position(int fd);

// Reads at most one message or the rest of one; the kernel's peek offset holds the place.
// Results as pipe_read; with dont_wait a read that would block gives ERROR_NO_DATA.
uint32_t read_message(int fd, void* buffer, uint32_t size, bool dont_wait, uint32_t* got);
// Writes buffer as one message, or as records of kMaxRecord bytes when longer. With dont_wait
// (or on a non-blocking handle) it stops at a full pipe and reports what went out.
uint32_t write_message(int fd, const void* buffer, uint32_t size, bool dont_wait, uint32_t* sent);
// The error for a failed transfer: ERROR_PIPE_LISTENING on an instance without client.
uint32_t transfer_error(int fd, int error);

// The buffer size of a server instance of this module, or false for any other handle.
bool instance_buffer_size(int fd, uint32_t* size);
// Closes a server instance of this module (false: the handle is no such instance).
bool close_instance(int fd, uint32_t* result);

}  // namespace platform::pipe_internal
