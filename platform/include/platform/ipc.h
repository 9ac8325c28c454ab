// Named pipes: message pipes between the processes of one machine, over Unix domain sockets.
//
// A pipe name "\\.\pipe\NAME" (or "\pipe\NAME", or "\\HOST\pipe\NAME" where HOST is this
// machine) is the socket file NAME in the pipe directory: $PIPE_DIR when set, else
// $XDG_RUNTIME_DIR/pipes, else /tmp/pipes-<uid>. A server creates the directory with mode 0700
// when it is missing; a directory owned by another user is refused with ERROR_ACCESS_DENIED,
// except one named by PIPE_DIR that belongs to one of our groups and is not writable by others (a
// service installation's shared directory). Socket files get mode 0660. Names are matched
// without regard to case, as pipe names always were. A pipe on another machine cannot be
// reached: ERROR_BAD_NETPATH.
//
// The sections below: names; the server side (instances of one pipe share one bound socket; an
// instance takes one waiting client and is busy until disconnected); the client side (open,
// wait for a free instance, one-call transaction); and the transfers on either end.
//
// Every call returns 0 or the Windows error number of win_errors.h. Transfers are message
// transfers: a write is one message (SOCK_SEQPACKET keeps the boundaries; writes above 64 KiB go
// out as several), a read returns at most one message, and a buffer shorter than the message gets
// its first part and ERROR_MORE_DATA, the rest staying for the next read. The read position
// within a message is kept by the kernel (SO_PEEK_OFF), so a handle can be read from any module
// of the process. A handle is the socket's descriptor: a small positive number, never 0, 1 or 2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using PipeHandle = int;
constexpr PipeHandle kNoPipe = -1;

constexpr uint32_t kDefaultPipeBufferSize = 4096;
// The longest message a write sends as one; longer writes go out as several.
constexpr uint32_t kMaxPipeMessage = 64 * 1024;
constexpr uint32_t kMaxPipeInstances = 255;
// Time-outs of pipe_wait and pipe_call: the pipe's default (50 ms), or no limit.
constexpr uint32_t kPipeWaitDefault = 0;
constexpr uint32_t kPipeWaitForever = 0xFFFFFFFF;

// --- Names ---

// The pipe directory that the environment names (it may not exist yet).
std::string pipe_directory();
// The socket file of a pipe name; ERROR_INVALID_NAME for a name that is no pipe name,
// ERROR_BAD_NETPATH for a pipe on another machine, ERROR_FILENAME_EXCED_RANGE when too long.
[[nodiscard]] uint32_t pipe_socket_path(std::string_view name, std::string* path);
// True for a pipe name on this machine (no machine part, ".", "localhost" or this host's name).
bool pipe_name_is_local(std::string_view name);

// --- Server side ---

// One more instance of the pipe "\\.\pipe\NAME" (or "\pipe\NAME"), listening and non-blocking.
// buffer_size 0 means kDefaultPipeBufferSize; it is what pipe_get_info reports. Errors:
// ERROR_TOO_MANY_OPEN_FILES when the process is out of descriptors, ERROR_PIPE_BUSY when the
// pipe has kMaxPipeInstances instances or belongs to another running server, ERROR_ACCESS_DENIED
// for a directory that is not ours.
[[nodiscard]] uint32_t pipe_create(std::string_view name, uint32_t buffer_size, PipeHandle* instance);
// Takes a waiting client into a listening instance without waiting: 0 when one was taken
// (the instance is then a blocking connected pipe), ERROR_PIPE_LISTENING when nobody waits,
// ERROR_PIPE_CONNECTED when the instance already has its client.
[[nodiscard]] uint32_t pipe_connect(PipeHandle instance);
// Ends the instance's conversation (unread bytes are dropped; the client reads a broken pipe)
// and makes it a listening instance again.
[[nodiscard]] uint32_t pipe_disconnect(PipeHandle instance);

// --- Client side ---

// Opens the pipe: ERROR_FILE_NOT_FOUND when no server has it, ERROR_PIPE_BUSY when every
// instance is taken. The handle is blocking, in message mode.
[[nodiscard]] uint32_t pipe_open(std::string_view name, PipeHandle* handle);
// Waits until an instance of the pipe is free: 0, ERROR_SEM_TIMEOUT, or ERROR_FILE_NOT_FOUND at
// once when no server has the pipe. The free instance is held for this thread's next pipe_open
// of the same name (it is let go by this thread's next pipe_open or pipe_wait, or its end).
[[nodiscard]] uint32_t pipe_wait(std::string_view name, uint32_t timeout_ms);
// Opens the pipe (waiting up to the time-out for a free instance), writes the request as one
// message, reads one reply message and closes: 0 or ERROR_MORE_DATA (reply cut to reply_size).
[[nodiscard]] uint32_t pipe_call(std::string_view name, const void* request, uint32_t request_size, void* reply,
                                 uint32_t reply_size, uint32_t* reply_read, uint32_t timeout_ms);

// --- Either end ---

// Reads at most one message: 0, ERROR_MORE_DATA (the buffer is full, the message goes on),
// ERROR_BROKEN_PIPE (the other end has gone; read is 0), ERROR_NO_DATA (non-blocking and nothing
// there), ERROR_PIPE_LISTENING (an instance without client).
[[nodiscard]] uint32_t pipe_read(PipeHandle handle, void* buffer, uint32_t size, uint32_t* read);
// Takes the next message whole in one receive, for a reader that never leaves a message part
// read (no earlier read may have ended with ERROR_MORE_DATA). A buffer of kMaxPipeMessage bytes
// holds any message this layer writes. Results as pipe_read, except that a message longer than
// the buffer is ERROR_INVALID_DATA, and the part beyond the buffer is gone.
[[nodiscard]] uint32_t pipe_read_whole(PipeHandle handle, void* buffer, uint32_t size, uint32_t* read);
// The same receive landing in two buffers: the message's first size bytes in buffer, the rest in
// overflow, so that a reader can take a message into a buffer of its own without knowing its
// size and copy only what ran past it. A message longer than both is ERROR_INVALID_DATA.
[[nodiscard]] uint32_t pipe_read_whole_split(PipeHandle handle, void* buffer, uint32_t size, void* overflow,
                                             uint32_t overflow_size, uint32_t* read);
// Writes one message (several above 64 KiB); a write of 0 bytes sends nothing. ERROR_BROKEN_PIPE
// when the other end has gone. A non-blocking handle may write fewer bytes than asked.
[[nodiscard]] uint32_t pipe_write(PipeHandle handle, const void* buffer, uint32_t size, uint32_t* written);
// Writes the request as one message and reads one reply message, as pipe_read does.
[[nodiscard]] uint32_t pipe_transact(PipeHandle handle, const void* request, uint32_t request_size, void* reply,
                                     uint32_t reply_size, uint32_t* reply_read);
// The bytes waiting to be read (all messages): 0 and the count, or ERROR_BROKEN_PIPE when nothing
// waits and the other end has gone.
[[nodiscard]] uint32_t pipe_peek(PipeHandle handle, uint32_t* available);
// Blocking (the default after open and connect) or non-blocking reads and writes.
[[nodiscard]] uint32_t pipe_set_blocking(PipeHandle handle, bool blocking);
// The buffer sizes of the pipe: a server instance's own; kDefaultPipeBufferSize on a client
// end. Either pointer may be null.
[[nodiscard]] uint32_t pipe_get_info(PipeHandle handle, uint32_t* output_size, uint32_t* input_size);
// Closes either end. The last instance of a pipe takes its socket file away.
uint32_t pipe_close(PipeHandle handle);

// Owns one handle and closes it at the end of the scope.
class Pipe {
 public:
  Pipe() = default;
  explicit Pipe(PipeHandle handle) : handle_(handle) {}
  ~Pipe() { reset(); }
  Pipe(Pipe&& other) noexcept : handle_(other.release()) {}
  Pipe& operator=(Pipe&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  PipeHandle get() const { return handle_; }
  // The address to create or open into; closes what was held.
  PipeHandle* receive() {
    reset();
    return &handle_;
  }
  PipeHandle release() {
    PipeHandle handle = handle_;
    handle_ = kNoPipe;
    return handle;
  }
  void reset(PipeHandle handle = kNoPipe) {
    if (handle_ != kNoPipe) pipe_close(handle_);
    handle_ = handle;
  }

 private:
  PipeHandle handle_ = kNoPipe;
};

}  // namespace platform
