// The completion-port model: connections moving between the workers, which complete transfers
// and run requests, and the I/O threads, which issue the next transfer from the queue.
//
// A connection goes length due -> payload due -> handler -> reply due -> length due ... and is
// dropped on any failure or close. Only the thread holding its lock touches it, and only that
// thread queues it, so it is in the queue at most once.
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "foundation/ipc/ipc_frame.h"
#include "foundation/base/memory.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_settings.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/completion_port.h"
#include "server_internal.h"
#include "server_port.h"

namespace foundation {
namespace {

struct WorkerSlot {
  int index = 0;
  ServerConnection* connection = nullptr;  // whose completion the worker runs
};

// Work circulates through two channels: the port hands finished transfers to the workers, and the
// queue hands connections to the I/O threads, which start the next transfer. queue_mutex guards
// the queue alone. The workers keep raw pointers into slots, so the vector must not be resized
// once the first worker runs.
struct Port {
  platform::CompletionPort port;
  std::mutex queue_mutex;
  std::condition_variable queued;
  std::deque<ServerConnection*> queue;
  std::vector<WorkerSlot> slots;
};

Port& port_state() {
  static Port* port = new Port;  // threads of the model may outlive main's return
  return *port;
}

thread_local WorkerSlot* t_slot = nullptr;

ServerSettings& settings() { return ServerSettings::instance(); }

// The "Thread" of this model's log lines is the connection's number, not an id of the operating
// system.
int number_of(const ServerConnection* c) { return static_cast<int>(c->number); }

// The caller must hold c's lock and must not touch c afterwards. The release callback runs before
// the connection is closed, and the client count falls here once for the rise in
// accept_port_client.
void drop_connection(ServerConnection* c) {
  if (c->release != nullptr) c->release(c);
  if (c->connection.handle != 0) ipc_close(&c->connection);
  if (srv_log_level() >= 2) {
    srv_logf(kLogConnect, "Client Disconnected: Thread %d, %s", number_of(c), detail::kind_name(c->connection.kind));
  }
  settings().add_client(-1);
  platform::CriticalSection* lock = c->lock;
  lock->leave();
  delete lock;
  delete c;
}

// Clears every pointer it frees, because it can run twice: once when srv_start_connection fails,
// and again when drop_connection calls it through c->release.
void release_connection(ServerConnection* c) {
  RequestState* state = c->state;
  if (state != nullptr) {
    if (state->release != nullptr) state->release(c, state->user_data);
    // user_data belongs to the connection and must come from the allocator behind mem_free; the
    // release callback just called must leave the block itself alone.
    mem_free(state->user_data);
    delete state;
    c->state = nullptr;
  }
  if (c->request != nullptr) tok_dispose_instance(c->request);
  if (c->reply != nullptr) tok_dispose_instance(c->reply);
  c->request = c->reply = nullptr;
}

// The request has arrived whole: run it and either write the reply or, for 338, read the next.
int run_arrived_request(ServerConnection* c) {
  RequestState* state = c->state;
  int level = srv_log_level();
  if (level >= 2) srv_logf(kLogRead, "Read:  Thread %d", number_of(c));
  srv_log_tokens(c->request, level);
  tok_start_add(c->reply);
  int16_t status = detail::run_request(state->handler, c->request, c->reply, c->number, state->user_data,
                                       &state->exempt, kStatusNoHandler);
  // reading is still 1, so clearing payload and the length count makes issue_io read the next
  // request's length instead of writing a reply.
  if (status == kStatusNoReply) {
    c->payload = 0;
    state->length_received = 0;
    srv_queue_io(c);
    return 1;
  }
  detail::add_status(c->reply, status);
  c->reading = 0;
  // Logging the reply after queueing works because this worker still holds c's lock: the I/O
  // thread that takes c from the queue waits there before it issues the write.
  srv_queue_io(c);
  level = srv_log_level();
  if (level >= 2) srv_logf(kLogWrite, "Write: Thread %d", number_of(c));
  srv_log_tokens(c->reply, level);
  return 1;
}

// Moves the connection one step on after a finished transfer; c->reading and c->payload tell which
// transfer that was. Returns 0 to have run_worker drop the connection. Otherwise the next transfer
// has been queued.
int complete_request(ServerConnection* c) {
  RequestState* state = c->state;
  if (c->reading == 0) {  // the reply went out
    c->payload = 0;
    c->reading = 1;
    state->length_received = 0;
    srv_queue_io(c);
    return 1;
  }
  if (c->payload == 0) {
    // The length may come in pieces: gather its four bytes.
    uint32_t missing = kFrameLengthBytes - state->length_received;
    if (c->bytes > missing) {
      srv_logf(kLogError, "Unable to Read: Thread %d", number_of(c));
      return 0;
    }
    // If 1 byte arrives first, length_received becomes 1 and c is queued again; issue_io then asks
    // for the other 3 at length_bytes + 1. When they arrive, missing is 3 and the total reaches 4.
    state->length_received += c->bytes;
    if (state->length_received < kFrameLengthBytes) {
      srv_queue_io(c);
      return 1;
    }
    state->payload_length = frame_get_length(state->length_bytes);
    c->payload = 1;
    // An empty request is run at once, without queueing a read: run_worker takes a completion of
    // zero bytes for a disconnect.
    if (state->payload_length == 0) {
      (void)tok_ipc_read_async(c->request, &c->connection, 0);  // empties the list: an empty request
      return run_arrived_request(c);
    }
    srv_queue_io(c);
    return 1;
  }
  // Unlike the length, the payload must arrive in one completion; a shorter count ends the
  // connection.
  if (c->bytes != state->payload_length || tok_ipc_read_done(c->request) != 0) {
    srv_logf(kLogError, "Unable to Read: Thread %d", number_of(c));
    return 0;
  }
  return run_arrived_request(c);
}

// Starts the transfer that the flags call for: reading and payload both set read the payload,
// reading alone reads the rest of the length, and reading at 0 writes the reply. Returns 0 when no
// transfer is under way, and io_thread then drops the connection.
int issue_io(ServerConnection* c) {
  RequestState* state = c->state;
  if (c->reading != 0 && c->payload != 0) {
    if (tok_ipc_read_async(c->request, &c->connection, state->payload_length) != 0) {
      srv_logf(kLogError, "Unable to Read: Thread %d", number_of(c));
      return 0;
    }
    return 1;
  }
  if (c->reading != 0) {
    uint32_t count = kFrameLengthBytes - state->length_received;
    uint32_t error = ipc_read_overlapped(&c->connection, state->length_bytes + state->length_received, &count);
    if (error != 0) {
      srv_logf(kLogError, "Unable to Read: Thread %d, Code %hd", number_of(c), static_cast<int16_t>(error));
      return 0;
    }
    return count == 0 ? 0 : 1;  // 0: the client has gone, no completion will come
  }
  if (tok_ipc_write_async(c->reply, &c->connection) != 0) {
    // An exempt connection fails silently here; run_request sets the mark when a handler returns
    // kStatusExempt.
    if (state->exempt == 0) srv_logf(kLogError, "Unable to Write: Thread %d", number_of(c));
    return 0;
  }
  return 1;
}

void run_worker(WorkerSlot* slot, std::promise<void>* taken) {
  t_slot = slot;
  // Signalled before the thread callback runs, so a slow callback does not hold up whoever is
  // starting this worker. The promise must not be used after this.
  taken->set_value();
  ServerSettings& s = settings();
  if (ServerThreadCallback callback = s.thread_callback.load()) {
    char message[kServerMessageSize] = {};
    if (callback(1, message) == 0) {
      // Ends the text even if the callback filled the whole buffer.
      message[sizeof message - 1] = '\0';
      srv_exit(message, 1, nullptr);
    }
  }
  Port& p = port_state();
  while (s.running) {
    platform::CompletionPacket packet;
    if (p.port.get(&packet, platform::kWaitForever) != 0) break;  // the port is closed
    auto* c = reinterpret_cast<ServerConnection*>(packet.key);
    if (c == nullptr) continue;
    c->lock->enter();
    if (packet.error != 0 || packet.bytes == 0) {
      drop_connection(c);
      continue;
    }
    c->bytes = packet.bytes;
    slot->connection = c;
    int keep = c->complete(c);
    // Read before drop_connection can delete c, and cleared so that the next worker to serve this
    // connection does not leave its loop as well.
    bool released = c->release_worker != 0;
    c->release_worker = 0;
    if (keep == 0) {
      drop_connection(c);
    } else {
      c->lock->leave();
    }
    if (released) break;
  }
  if (ServerThreadCallback callback = s.thread_callback.load()) callback(0, nullptr);
}

void worker_thread(WorkerSlot* slot, std::promise<void>* taken) {
  try {
    run_worker(slot, taken);
  } catch (const std::exception& error) {
    ServerFault fault{error.what()};
    srv_exit("Exception (threadw)", 1, &fault);
  }
}

void io_thread() {
  try {
    Port& p = port_state();
    ServerSettings& s = settings();
    for (;;) {
      ServerConnection* c = nullptr;
      {
        std::unique_lock<std::mutex> lock(p.queue_mutex);
        // The predicate also tests running, so close_port can wake an idle thread. On shut-down
        // the thread returns without working off what is still queued.
        p.queued.wait(lock, [&] { return !s.running || !p.queue.empty(); });
        if (!s.running) return;
        c = p.queue.front();
        p.queue.pop_front();
      }
      // queue_mutex is already released here. A worker calls srv_queue_io while holding c's lock,
      // so taking c's lock under queue_mutex would reverse that order and could deadlock.
      c->lock->enter();
      if (c->issue(c) == 0) {
        drop_connection(c);
      } else {
        c->lock->leave();
      }
    }
  } catch (const std::exception& error) {
    ServerFault fault{error.what()};
    srv_exit("Exception (iothread)", 1, &fault);
  }
}

// Starts a worker on the slot and waits until it has taken it.
void start_worker(WorkerSlot* slot) {
  // The promise lives in this stack frame, so the function may not return before the worker has
  // signalled it.
  std::promise<void> taken;
  std::thread(worker_thread, slot, &taken).detach();
  taken.get_future().wait();
}

}  // namespace

namespace detail {

uint32_t open_port() { return platform::CompletionPort::create(&port_state().port); }

void start_port_threads(int workers) {
  Port& p = port_state();
  int io_threads = server_io_thread_count(workers);
  for (int i = 0; i < io_threads; ++i) std::thread(io_thread).detach();
  if (srv_log_level() >= 2) srv_logf(kLogStartup, "Starting %d I/O threads", io_threads);
  p.slots.resize(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) {
    p.slots[static_cast<size_t>(i)].index = i;
    start_worker(&p.slots[static_cast<size_t>(i)]);
  }
  if (srv_log_level() >= 2) srv_logf(kLogStartup, "Starting %d worker threads", workers);
}

void accept_port_client(const IpcConnection& accepted, uint32_t number) {
  ServerSettings& s = settings();
  // Counted before anything can fail, so that each drop_connection below has a rise to take back.
  s.add_client(1);
  if (srv_log_level() >= 2) {
    srv_logf(kLogConnect, "Client Connected: Thread %d, %s", static_cast<int>(number), kind_name(accepted.kind));
  }
  auto* c = new ServerConnection{};
  c->connection = accepted;
  c->number = number;
  c->lock = new platform::CriticalSection;
  // Held until set-up is over: the first read may complete at once, and the worker that gets the
  // completion must wait until state and the callbacks are in place.
  c->lock->enter();
  if (port_state().port.associate(static_cast<int>(c->connection.handle), reinterpret_cast<uintptr_t>(c),
                                  &c->connection.overlapped) != 0) {
    drop_connection(c);
    return;
  }
  if (s.connection_setup != nullptr) {
    s.connection_setup(&c->connection, number, s.argc, s.argv, srv_log_level(), c);
  } else {
    srv_start_connection(c, nullptr, nullptr, nullptr);
  }
  // Also the case when srv_start_connection was called but failed, since release_connection clears
  // state.
  if (c->state == nullptr) {  // the program did not take it
    drop_connection(c);
    return;
  }
  c->lock->leave();
}

void close_port() {
  Port& p = port_state();
  {
    // The caller has already set running to false. Taking the mutex keeps the wake-up from falling
    // between an I/O thread's test of running and its wait.
    std::lock_guard<std::mutex> lock(p.queue_mutex);
    p.queued.notify_all();
  }
  p.port.close();
}

}  // namespace detail

// Takes over user_data, even on failure. The first read is issued here directly, not through the
// queue; every later one goes through srv_queue_io. A failure is reported only by c->state being
// null again. A null handler is allowed: its requests are answered with kStatusNoHandler.
void srv_start_connection(ServerConnection* c, ServerRequestHandler handler, ServerReleaseCallback release,
                          void* user_data) {
  auto* state = new RequestState{};
  state->handler = handler;
  state->release = release;
  state->user_data = user_data;
  c->state = state;
  c->request = tok_init_instance();
  c->reply = tok_init_instance();
  c->complete = complete_request;
  c->issue = issue_io;
  c->release = release_connection;
  c->reading = 1;
  c->payload = 0;
  if (c->request == nullptr || c->reply == nullptr) {
    release_connection(c);
    return;
  }
  uint32_t count = kFrameLengthBytes;
  uint32_t error = ipc_read_overlapped(&c->connection, state->length_bytes, &count);
  if (error != 0) {
    srv_logf(kLogError, "Unable to Read: Thread %d, Code %hd", number_of(c), static_cast<int16_t>(error));
  }
  if (error != 0 || count == 0) release_connection(c);
}

// Lets a handler with long work give its place to a new worker. The calling thread finishes its
// request and then leaves run_worker. On a thread without a slot, or on a second call, it does
// nothing.
void srv_release_worker() {
  WorkerSlot* slot = t_slot;
  if (slot == nullptr || slot->connection == nullptr) return;
  // Must come before start_worker, since the new worker will overwrite slot->connection with its
  // own.
  slot->connection->release_worker = 1;
  t_slot = nullptr;
  start_worker(slot);
}

// The caller holds c's lock and sets reading and payload for the next transfer before releasing
// it, as issue_io chooses by them.
void srv_queue_io(ServerConnection* c) {
  Port& p = port_state();
  std::lock_guard<std::mutex> lock(p.queue_mutex);
  p.queue.push_back(c);
  p.queued.notify_one();
}

}  // namespace foundation
