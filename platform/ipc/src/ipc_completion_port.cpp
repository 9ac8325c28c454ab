// The completion port: an epoll set that watches associated handles, plus a pipe of queued packets.
//
// Contents: the packet queue, the transfer steps, starting a transfer, and the port itself.
//
// A packet is 24 bytes written to the queue pipe in one write, so that readers always take whole
// packets. A transfer that cannot finish at once is allocated and armed in epoll (one-shot, its
// address as the event's data); the thread whose wait reports it carries it on and either hands
// its packet straight to its own caller or arms it again. Unfinished transfers stay in a list of
// the module that started them, so that closing the port can free them.
#include "platform/completion_port.h"
#include "platform/sync.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>

#include "ipc_pipe_internal.h"
#include "platform/os.h"
#include "platform/win_errors.h"

namespace platform {

// get() holds its own shared_ptr to this, so the descriptors stay open until the last waiter has
// left, even when the port object goes first.
struct CompletionPort::State {
  int events = -1;       // epoll
  int queue_read = -1;   // packets, non-blocking read end
  int queue_write = -1;
  // Never read back, so once signalled it stays readable and wakes every waiter, not just one.
  int closing = -1;      // eventfd, signalled by close()
  std::atomic<bool> closed{false};

  ~State();
};

namespace {

struct QueuedPacket {
  uint32_t error;
  uint32_t bytes;
  uint64_t key;
  uint64_t overlapped;
};
// 4 + 4 + 8 + 8 leaves no padding, and a write this small (below PIPE_BUF) is atomic on a pipe, so
// packets from several threads never mix.
static_assert(sizeof(QueuedPacket) == 24);

// Joins the halves associate() stored: high 1 and low 5 give 0x100000005. The high half is widened
// first because shifting a 32-bit value by 32 is undefined.
uintptr_t key_of(const Overlapped& overlapped) {
  return static_cast<uintptr_t>((static_cast<uint64_t>(overlapped.key_high) << 32) | overlapped.key_low);
}

// The write end stays blocking, so a full pipe makes the caller wait instead of losing the packet.
uint32_t queue_packet(int queue, const CompletionPacket& packet) {
  QueuedPacket record{packet.error, packet.bytes, packet.key,
                      static_cast<uint64_t>(reinterpret_cast<uintptr_t>(packet.overlapped))};
  ssize_t n;
  do {
    n = ::write(queue, &record, sizeof record);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof record) ? 0 : win::ERROR_INVALID_HANDLE;
}

// --- Transfers ---

struct TransferList;

// Starts on the stack of start_transfer() for the first attempt; if that cannot finish, a heap
// copy goes into a TransferList and epoll holds its address.
struct Transfer {
  Transfer* prev = nullptr;
  Transfer* next = nullptr;
  // Set by add(), so that remove() locks the mutex of the list the transfer is really in.
  TransferList* list = nullptr;
  int handle = -1;
  int port_events = -1;
  bool write = false;
  bool message = false;  // a pipe: records, system errors
  char* buffer = nullptr;
  uint32_t size = 0;
  uint32_t done = 0;
  Overlapped* overlapped = nullptr;
};

struct TransferList {
  std::mutex mutex;
  Transfer head;

  // The list is a ring through head, which links to itself when empty, so add and remove need no
  // null checks. After adding A and B it runs head, A, B, head.
  TransferList() { head.prev = head.next = &head; }
  void add(Transfer* transfer) {
    std::lock_guard lock(mutex);
    transfer->list = this;
    transfer->next = &head;
    transfer->prev = head.prev;
    head.prev->next = transfer;
    head.prev = transfer;
  }
  static void remove(Transfer* transfer) {
    std::lock_guard lock(transfer->list->mutex);
    transfer->prev->next = transfer->next;
    transfer->next->prev = transfer->prev;
  }
  // Drops the transfers armed in one epoll set, found by its descriptor number. The caller's
  // buffers and Overlapped records are not touched, and no packets are made for these transfers.
  void free_for_port(int port_events) {
    std::lock_guard lock(mutex);
    for (Transfer* t = head.next; t != &head;) {
      Transfer* next = t->next;
      if (t->port_events == port_events) {
        t->prev->next = next;
        next->prev = t->prev;
        delete t;
      }
      t = next;
    }
  }
};

TransferList& unfinished_transfers() {
  static TransferList list;
  return list;
}

// finished false means the handle would block and the transfer has to wait for epoll; error counts
// once finished is true.
struct Step {
  bool finished;
  uint32_t error;
};

// Reads until size bytes are there, not just what one receive gives. done survives between calls:
// with size 100 and 40 bytes available it returns unfinished at 40, and the next call goes on at
// buffer + 40 for the other 60.
Step read_step(Transfer& t) {
  while (t.done < t.size) {
    if (t.message) {
      uint32_t got = 0;
      uint32_t error = pipe_internal::read_message(t.handle, t.buffer + t.done, t.size - t.done, true, &got);
      t.done += got;
      // ERROR_MORE_DATA is progress like success: the loop goes on filling the space that is left.
      if (error == 0 || error == win::ERROR_MORE_DATA) continue;
      if (error == win::ERROR_NO_DATA) return {false, 0};
      // A close after some bytes ends the read with what came.
      if (error == win::ERROR_BROKEN_PIPE && t.done > 0) return {true, 0};
      return {true, error};
    }
    ssize_t n = os().recv(t.handle, t.buffer + t.done, t.size - t.done, MSG_DONTWAIT);
    if (n > 0) {
      t.done += static_cast<uint32_t>(n);
      continue;
    }
    // The peer closed its sending side. This ends the read without an error, and done may be short
    // of size or 0.
    if (n == 0) return {true, 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return {false, 0};
    return {true, wsa_error_from_errno(errno)};
  }
  return {true, 0};
}

Step write_step(Transfer& t) {
  while (t.done < t.size) {
    if (t.message) {
      uint32_t sent = 0;
      uint32_t error = pipe_internal::write_message(t.handle, t.buffer + t.done, t.size - t.done, true, &sent);
      t.done += sent;
      if (error) return {true, error};
      // A short write without an error means there was no room for the rest, so the transfer waits
      // for EPOLLOUT.
      if (t.done < t.size) return {false, 0};
      continue;
    }
    // The flags make this one call non-blocking whatever the handle's own mode, and turn a closed
    // peer into an EPIPE error instead of a SIGPIPE signal.
    ssize_t n = os().send(t.handle, t.buffer + t.done, t.size - t.done, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) {
      t.done += static_cast<uint32_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return {false, 0};
    return {true, wsa_error_from_errno(errno)};
  }
  return {true, 0};
}

Step step(Transfer& t) { return t.write ? write_step(t) : read_step(t); }

// One-shot, so a single thread at a time carries a transfer on. MOD needs the handle to be in the
// set already, which associate() sees to. Once this succeeds another thread may finish and delete
// the transfer, so callers must not touch it afterwards.
uint32_t arm(const Transfer& t, Transfer* data) {
  epoll_event event{};
  event.events = (t.write ? EPOLLOUT : (EPOLLIN | EPOLLRDHUP)) | EPOLLONESHOT;
  event.data.ptr = data;
  return epoll_ctl(t.port_events, EPOLL_CTL_MOD, t.handle, &event) == 0 ? 0 : win::ERROR_INVALID_PARAMETER;
}

CompletionPacket packet_of(const Transfer& t, uint32_t error) {
  return CompletionPacket{error, t.done, key_of(*t.overlapped), t.overlapped};
}

// Tries the transfer at once. Success still queues a packet, so the completion arrives through
// get() either way; an immediate failure is returned and queues none. For ERROR_IO_PENDING, done
// stays 0 and the count comes with the packet.
uint32_t start_transfer(int handle, Overlapped* overlapped, void* buffer, uint32_t size, bool write,
                        uint32_t* done) {
  *done = 0;
  // port_events is 0 until associate() fills the record, and a record whose transfer is still
  // pending cannot start a second one.
  if (!overlapped || overlapped->port_events == 0 || overlapped->status == win::ERROR_IO_PENDING) {
    return win::ERROR_INVALID_PARAMETER;
  }
  int type = 0;
  socklen_t length = sizeof type;
  if (getsockopt(handle, SOL_SOCKET, SO_TYPE, &type, &length) != 0) return win::ERROR_INVALID_HANDLE;
  Transfer t;
  t.handle = handle;
  t.port_events = static_cast<int>(overlapped->port_events);
  t.write = write;
  // The socket type tells the two kinds apart: SOCK_SEQPACKET goes through the pipe functions,
  // other types through plain recv and send.
  t.message = type == SOCK_SEQPACKET;
  t.buffer = static_cast<char*>(buffer);
  t.size = size;
  t.overlapped = overlapped;
  Step result = step(t);
  if (result.finished) {
    *done = t.done;
    overlapped->status = result.error;
    if (result.error) return result.error;
    return queue_packet(static_cast<int>(overlapped->port_queue), packet_of(t, 0));
  }
  // Keeps the progress of the first attempt in done, at an address that outlives this call.
  auto* pending = new Transfer(t);
  // The status and the list entry must be in place before arm(), because a waiting thread can
  // complete the transfer before arm() even returns.
  overlapped->status = win::ERROR_IO_PENDING;
  unfinished_transfers().add(pending);
  if (uint32_t error = arm(*pending, pending)) {
    TransferList::remove(pending);
    delete pending;
    overlapped->status = error;
    return error;
  }
  return win::ERROR_IO_PENDING;
}

// --- The port ---

uint32_t last_error_closing(CompletionPort::State* state) {
  // Taken before the delete, whose close calls may change errno.
  uint32_t error = win_error_from_errno(errno);
  delete state;
  return error;
}

// Worked out anew for each wait, so rounds that bring nothing do not extend the time-out: 200 ms
// into a 500 ms wait, 300 are left. Less than a millisecond rounds down to 0, a poll.
int timeout_left(std::chrono::steady_clock::time_point deadline, uint32_t timeout_ms) {
  if (timeout_ms == kWaitForever) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

CompletionPort::State::~State() {
  // Must come before the descriptors are closed: transfers are matched by this number, which the
  // system may give out again after the close.
  if (events >= 0) unfinished_transfers().free_for_port(events);
  for (int fd : {events, queue_read, queue_write, closing}) {
    if (fd >= 0) ::close(fd);
  }
}

uint32_t CompletionPort::create(CompletionPort* port) {
  auto* state = new State;
  int queue[2];
  if (pipe2(queue, O_CLOEXEC) != 0) return last_error_closing(state);
  state->queue_read = queue[0];
  state->queue_write = queue[1];
  // Room for many thousands of packets before a poster has to wait; the default also works.
  fcntl(state->queue_write, F_SETPIPE_SZ, 1 << 20);
  // Several waiters can wake for one packet; those that come too late must get an error from read
  // and wait again, not block there past their time-out.
  if (fcntl(state->queue_read, F_SETFL, O_NONBLOCK) != 0) return last_error_closing(state);
  state->events = epoll_create1(EPOLL_CLOEXEC);
  state->closing = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (state->events < 0 || state->closing < 0) return last_error_closing(state);
  epoll_event queued{};
  queued.events = EPOLLIN;
  // The addresses of the State members serve as tags, by which get() tells the queue and the close
  // signal from Transfer pointers.
  queued.data.ptr = &state->queue_read;
  epoll_event closing{};
  closing.events = EPOLLIN;
  closing.data.ptr = &state->closing;
  if (epoll_ctl(state->events, EPOLL_CTL_ADD, state->queue_read, &queued) != 0 ||
      epoll_ctl(state->events, EPOLL_CTL_ADD, state->closing, &closing) != 0) {
    return last_error_closing(state);
  }
  // The port takes the state once everything has succeeded; a failed create leaves it as it was.
  port->state_.reset(state);
  return 0;
}

bool CompletionPort::is_open() const { return state_ && !state_->closed; }

uint32_t CompletionPort::associate(int handle, uintptr_t key, Overlapped* overlapped) const {
  if (!is_open()) return win::ERROR_INVALID_HANDLE;
  if (!overlapped) return win::ERROR_INVALID_PARAMETER;
  // Disarmed until a transfer arms it (hang-ups included).
  epoll_event event{};
  // epoll reports errors and hang-ups even when not asked to. One-shot limits that to a single
  // event, which get() skips by its null pointer.
  event.events = EPOLLONESHOT;
  event.data.ptr = nullptr;
  if (epoll_ctl(state_->events, EPOLL_CTL_ADD, handle, &event) != 0) {
    return errno == EEXIST ? win::ERROR_INVALID_PARAMETER : win_error_from_errno(errno);
  }
  // The record carries the key and the port's descriptor numbers, so that starting a transfer
  // needs no port object. The numbers mean something just as long as the port's State lives.
  const auto wide_key = static_cast<uint64_t>(key);
  *overlapped = Overlapped{0, static_cast<uint32_t>(state_->queue_write), static_cast<uint32_t>(wide_key),
                           static_cast<uint32_t>(wide_key >> 32), static_cast<uint32_t>(state_->events)};
  return 0;
}

// Returns 0 whenever a packet was taken, even for a failed transfer, whose error is in the packet.
uint32_t CompletionPort::get(CompletionPacket* packet, uint32_t timeout_ms) const {
  std::shared_ptr<State> state = state_;
  if (!state) return win::ERROR_INVALID_HANDLE;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Tested before each wait, so after close() packets still queued are no longer handed out.
    if (state->closed) return win::ERROR_ABANDONED_WAIT_0;
    epoll_event event;
    int n = epoll_wait(state->events, &event, 1, timeout_left(deadline, timeout_ms));
    if (n < 0) {
      if (errno == EINTR) continue;
      return win_error_from_errno(errno);
    }
    if (n == 0) return WAIT_TIMEOUT;
    if (event.data.ptr == &state->closing || event.data.ptr == nullptr) continue;
    if (event.data.ptr == &state->queue_read) {
      QueuedPacket record;
      if (::read(state->queue_read, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) continue;
      *packet = CompletionPacket{record.error, record.bytes, static_cast<uintptr_t>(record.key),
                                 reinterpret_cast<Overlapped*>(static_cast<uintptr_t>(record.overlapped))};
      return 0;
    }
    auto* transfer = static_cast<Transfer*>(event.data.ptr);
    Step result = step(*transfer);
    // After a successful arm the transfer may already belong to another thread, so the loop goes
    // on without looking at it.
    if (!result.finished && arm(*transfer, transfer) == 0) continue;
    // It could not be armed again, so no event would ever report it; it ends here with the bytes
    // moved so far.
    if (!result.finished) result.error = win::ERROR_OPERATION_ABORTED;
    // A pipe that closes before a byte came fails the read, as a broken pipe does.
    transfer->overlapped->status = result.error;
    *packet = packet_of(*transfer, result.error);
    TransferList::remove(transfer);
    delete transfer;
    return 0;
  }
}

// The overlapped pointer passes through the queue as a plain number and is not dereferenced, so it
// can be null.
uint32_t CompletionPort::post(uint32_t bytes, uintptr_t key, Overlapped* overlapped) const {
  if (!is_open()) return win::ERROR_INVALID_HANDLE;
  return queue_packet(state_->queue_write, CompletionPacket{0, bytes, key, overlapped});
}

void CompletionPort::close() {
  // The exchange lets the first call alone signal. closed is set before the write, so a waiter
  // woken by it finds the flag true. The descriptors stay open until State is destroyed.
  if (!state_ || state_->closed.exchange(true)) return;
  uint64_t one = 1;
  ssize_t ignored = ::write(state_->closing, &one, sizeof one);
  (void)ignored;
}

uint32_t read_overlapped(int handle, Overlapped* overlapped, void* buffer, uint32_t size, uint32_t* done) {
  return start_transfer(handle, overlapped, buffer, size, false, done);
}

uint32_t write_overlapped(int handle, Overlapped* overlapped, const void* buffer, uint32_t size,
                          uint32_t* done) {
  // The cast is sound because write set to true sends the buffer to write_step(), which passes it
  // on for sending.
  return start_transfer(handle, overlapped, const_cast<void*>(buffer), size, true, done);
}

}  // namespace platform
