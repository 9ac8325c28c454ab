// The start procedure of both models, the accept loop, the client threads of the
// thread-per-client model and the shut-down.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_pipe.h"
#include "foundation/ipc/ipc_socket.h"
#include "foundation/server/server_announce.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_settings.h"
#include "foundation/server/server_threads.h"
#include "foundation/base/version_stamp.h"
#include "platform/atom.h"
#include "platform/service.h"
#include "platform/win_errors.h"
#include "server_internal.h"
#include "server_port.h"

namespace foundation {
namespace {

constexpr uint32_t kNoHandlesLeft = 4;
constexpr uint32_t kPipeNobodyWaiting = 536;
constexpr uint32_t kSocketNobodyWaiting = 10035;
constexpr auto kOutOfHandlesPause = std::chrono::milliseconds(3000);
constexpr auto kPollPause = std::chrono::milliseconds(50);
constexpr auto kShutdownRound = std::chrono::milliseconds(990);
constexpr uint32_t kReadyHintMs = 120000;
constexpr rlim_t kHandlesThreadPerClient = 100;
constexpr rlim_t kHandlesCompletionPort = 200;

ServerSettings& settings() { return ServerSettings::instance(); }

// Set once socket start-up has succeeded, so that end_ipc_use cleans up sockets only if they were
// started.
std::atomic<bool> g_socket_started{false};

// Linux's id of the calling thread, which serves as the client's number in the thread-per-client
// model.
uint32_t thread_identifier() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

// A failure of the start procedure: a warning box in window mode, then the fatal end.
[[noreturn]] void fail(const char* text, int16_t code) {
  srv_show_message(text);
  srv_report_fatal(code, text);
}

// Asks for at least `wanted` file handles.
void ask_for_handles(rlim_t wanted) {
  rlimit limit{};
  // Only the soft limit is raised, never lowered, and no further than the hard limit: with 50
  // soft, 80 hard and 200 wanted it becomes 80. A failure leaves the old limit and does not stop
  // the start.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) return;
  limit.rlim_cur = limit.rlim_max < wanted ? limit.rlim_max : wanted;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

// offered says that the settings ask for this kind; open says that connection currently holds a
// listening instance. A pipe kind goes from open to not open each time a client takes the
// instance.
struct Listener {
  uint16_t kind = 0;
  bool offered = false;
  bool open = false;
  IpcConnection connection{};
};

struct Listeners {
  Listener local{kIpcLocal};
  Listener pipe{kIpcNamedPipe};
  Listener socket{kIpcSocket};
};

void log_version(const char* program) {
  char version[64];
  // Tries the given program path first, then the running executable, and settles for "Unknown" if
  // neither has a stamp.
  if (ver_read_stamp(program, version, sizeof version - 1) == 0 &&
      ver_read_stamp("/proc/self/exe", version, sizeof version - 1) == 0) {
    std::snprintf(version, sizeof version, "Unknown");
  }
  srv_logf(kLogStartup, "Version %s", version);
}

void open_listeners(Listeners* listeners) {
  ServerSettings& s = settings();
  uint16_t kinds = s.ipc_kinds;
  // Local and named pipe listeners would use the same pipe_name, so with both bits set only the
  // named pipe is offered.
  listeners->local.offered = (kinds & kIpcLocal) != 0 && (kinds & kIpcNamedPipe) == 0;
  listeners->pipe.offered = (kinds & kIpcNamedPipe) != 0;
  listeners->socket.offered = (kinds & kIpcSocket) != 0;
  if (listeners->local.offered && ipc_startup(kIpcLocal, 0) != 0) fail("Unable to initialize Local IPC.", 0);
  if (listeners->pipe.offered && ipc_startup(kIpcNamedPipe, 0) != 0) fail("Unable to initialize Named Pipe IPC.", 0);
  if (listeners->socket.offered) {
    if (ipc_startup(kIpcSocket, 0) != 0) fail("Unable to initialize Socket IPC.", 0);
    g_socket_started = true;
    uint16_t port = s.port;
    uint32_t error = ipc_listen(kIpcSocket, &listeners->socket.connection, nullptr, &port, 0);
    if (error != 0) fail("Unable to create Socket connection.", static_cast<int16_t>(error));
    // ipc_listen gets the port by pointer; the value it leaves there is what the log line below
    // shows.
    s.port = port;
    listeners->socket.open = true;
  }
  if (srv_log_level() >= 2) {
    if (listeners->local.offered) srv_logf(kLogStartup, "Supports Local IPC: %s", s.pipe_name.c_str());
    if (listeners->pipe.offered) srv_logf(kLogStartup, "Supports Named Pipe IPC: %s", s.pipe_name.c_str());
    if (listeners->socket.offered) srv_logf(kLogStartup, "Supports Socket IPC: Port # %hu", s.port);
  }
}

// Clears open as it goes, so a second call closes nothing twice.
void close_listeners(Listeners* listeners) {
  for (Listener* listener : {&listeners->local, &listeners->pipe, &listeners->socket}) {
    if (listener->open) ipc_close(&listener->connection);
    listener->open = false;
  }
}

// Makes the pipe instances that are missing: false after a pause when the process is out of
// handles (the loop starts over).
bool make_pipe_instances(Listeners* listeners) {
  ServerSettings& s = settings();
  // The socket is missing here because open_listeners opens it once and it stays open across
  // clients, while a pipe instance is used up by each one.
  for (Listener* listener : {&listeners->local, &listeners->pipe}) {
    if (!listener->offered || listener->open) continue;
    uint32_t error = ipc_listen(listener->kind, &listener->connection, s.pipe_name.c_str(), nullptr,
                                s.pipe_buffer_size);
    if (error == kNoHandlesLeft) {
      srv_log("Too many open files / no handles left.", kLogError);
      std::this_thread::sleep_for(kOutOfHandlesPause);
      return false;
    }
    if (error != 0) {
      fail(listener->kind == kIpcLocal ? "Unable to create Local connection." : "Unable to create Named Pipe connection.",
           static_cast<int16_t>(error));
    }
    listener->open = true;
  }
  return true;
}

// Runs one client from start to end on its own copy of the connection. Both the normal path and
// the exception path take back the count raised here, since shut_down waits for it to reach zero.
void client_thread(IpcConnection connection) {
  ServerSettings& s = settings();
  s.add_client(1);
  try {
    uint32_t thread = thread_identifier();
    if (srv_log_level() >= 2) {
      srv_logf(kLogConnect, "Client Connected: Thread %d, %s", static_cast<int>(thread),
               detail::kind_name(connection.kind));
    }
    if (s.connection_handler != nullptr) {
      s.connection_handler(&connection, thread, s.argc, s.argv, srv_log_level());
    } else {
      srv_serve_client(&connection, thread, nullptr, nullptr);
    }
    ipc_close(&connection);
    if (srv_log_level() >= 2) {
      srv_logf(kLogConnect, "Client Disconnected: Thread %d, %s", static_cast<int>(thread),
               detail::kind_name(connection.kind));
    }
    // Comes after ipc_close, so when shut_down sees the count at zero this connection is already
    // closed.
    s.add_client(-1);
  } catch (const std::exception& error) {
    s.add_client(-1);
    ServerFault fault{error.what()};
    srv_exit("Exception (thread)", 1, &fault);
  }
}

// Hands the accepted client to a thread of its own; a thread that cannot be made costs only
// that client.
void start_client_thread(const IpcConnection& accepted) {
  try {
    std::thread(client_thread, accepted).detach();
  } catch (const std::system_error& error) {
    srv_logf(kLogError, "Unable to start a thread for a client (%d).", error.code().value());
    // ipc_close needs a connection it may change, and accepted is const.
    IpcConnection connection = accepted;
    ipc_close(&connection);
  }
}

// Stops listening first, then waits for the attached clients, and only then ends the window and
// the port threads, which those clients still need.
void shut_down(Listeners* listeners) {
  ServerSettings& s = settings();
  close_listeners(listeners);
  // The limit counts rounds of 990 ms: with 3, the loop sleeps three times, about 3 seconds, and
  // then goes on with clients still attached. At 0 or below it waits until the last client has
  // left.
  int limit = s.auto_close.load();
  int last_logged = -1;
  for (int waits = 0;; ++waits) {
    int clients = s.clients();
    if (clients == 0) break;
    // Logs only when the number changes, not on every round.
    if (clients != last_logged) {
      srv_logf(kLogPlain, "There are %d client(s) still attached to the server", clients);
      last_logged = clients;
    }
    if (limit > 0 && waits >= limit) break;
    std::this_thread::sleep_for(kShutdownRound);
  }
  s.live = false;
  if (limit > 0) s.forced_quit = true;
  if (!s.service_mode) detail::quit_window();
  if (s.completion_port) {
    // Must be false before close_port wakes the threads, or the I/O threads would find their wait
    // condition unmet and sleep again.
    s.running = false;
    detail::close_port();
  }
}

// Polls the open listeners and takes at most one client per round. It returns only after
// shut_down, once auto_close is set and a round has found no client, so those already waiting are
// accepted first.
void accept_loop(Listeners* listeners) {
  ServerSettings& s = settings();
  if (s.pipe_buffer_size == 0) s.pipe_buffer_size = kPipeDefaultBufferSize;
  uint32_t next_number = kFirstConnectionNumber;
  for (;;) {
    if (!make_pipe_instances(listeners)) continue;
    // A listener that is not tried keeps its "nobody waiting" value and so is not taken for a
    // failed one below.
    uint32_t results[3] = {kPipeNobodyWaiting, kPipeNobodyWaiting, kSocketNobodyWaiting};
    Listener* order[3] = {&listeners->local, &listeners->pipe, &listeners->socket};
    Listener* taken = nullptr;
    IpcConnection accepted{};
    for (int i = 0; i < 3 && taken == nullptr; ++i) {
      if (!order[i]->open) continue;
      results[i] = ipc_accept(&order[i]->connection, &accepted);
      if (results[i] == 0) taken = order[i];
    }
    if (taken != nullptr) {
      // An accepted pipe instance belongs to its client now: the next round makes a new one.
      if (taken->kind != kIpcSocket) taken->open = false;
      if (s.completion_port) {
        // Numbers run on from kFirstConnectionNumber and are used up in this model alone; the
        // other one identifies a client by its thread.
        detail::accept_port_client(accepted, next_number++);
      } else {
        start_client_thread(accepted);
      }
      continue;
    }
    if (s.auto_close != kAutoCloseNone) {
      shut_down(listeners);
      return;
    }
    bool retry = false;
    // Covers the two pipe kinds. A failed instance is closed and marked not open, so
    // make_pipe_instances replaces it in the next round. A socket error further down is only
    // logged, and that listener is kept.
    for (int i = 0; i < 2; ++i) {
      if (!order[i]->open || results[i] == kPipeNobodyWaiting) continue;
      srv_logf(kLogError, order[i]->kind == kIpcLocal ? "Unable to connect to Local IPC (%d)."
                                                      : "Unable to connect to Named Pipe IPC (%d).",
               static_cast<int>(results[i]));
      ipc_close(&order[i]->connection);
      order[i]->open = false;
      retry = true;
    }
    if (retry) continue;
    if (listeners->socket.open && results[2] != kSocketNobodyWaiting) {
      srv_logf(kLogError, "Unable to connect to Socket IPC (%d).", static_cast<int>(results[2]));
      continue;
    }
    // Reached only when nobody was waiting and nothing failed, so a new client may wait about 50
    // ms to be noticed.
    std::this_thread::sleep_for(kPollPause);
  }
}

// Brings the server up in a fixed order: listeners, file handles, port, the program's start
// callback, worker threads, accept loop. A failing step ends the process through fail.
void start_procedure(const char* program) {
  ServerSettings& s = settings();
  log_version(program);
  platform::ATOM atom = platform::global_add_atom(kAnnounceAtomName);
  // Without an atom the server still starts, only with no announcements.
  if (atom != 0) detail::start_announcements(atom);
  if (s.completion_port && ipc_has_tcp() == 0) fail("Socket (TCP/IP) support not found.", 0);
  if ((s.ipc_kinds & (kIpcNamedPipe | kIpcSocket | kIpcLocal)) == 0) fail("No server IPC available.", 0);

  Listeners listeners;
  open_listeners(&listeners);
  ask_for_handles(s.completion_port ? kHandlesCompletionPort : kHandlesThreadPerClient);

  if (s.completion_port) {
    // hardware_concurrency may return 0 when the number of processors is unknown.
    s.workers = server_worker_count(s.workers, static_cast<int>(std::thread::hardware_concurrency()));
    uint32_t error = detail::open_port();
    if (error != 0) fail("Unable to open Completion Port.", static_cast<int16_t>(error));
  } else {
    detail::report_service_status(platform::SERVICE_START_PENDING, 1, kReadyHintMs);
  }

  int16_t status = 0;
  char message[kServerMessageSize] = {};
  if (s.start != nullptr && s.start(&status, message) == 0) {
    message[sizeof message - 1] = '\0';
    fail(message, status);
  }
  // From here on stop_once will run the program's stop callback; a start that failed never gets
  // that far.
  s.started = true;

  // The workers start only after the start callback has succeeded, so no request reaches a handler
  // before the program is ready.
  if (s.completion_port) {
    detail::start_port_threads(s.workers);
    detail::report_service_status(platform::SERVICE_START_PENDING, 1, kReadyHintMs);
  }
  srv_log(" ", kLogPlain);
  srv_log("Ready...", kLogReady);
  detail::report_service_status(platform::SERVICE_RUNNING, 0, 0);
  // The pipe instances do not exist yet; the first round of the loop makes them.
  accept_loop(&listeners);
}

}  // namespace

namespace detail {

// Both branches end in start_procedure, which tests completion_port again for the steps that
// differ.
void run_start_procedure(ServerSettings& s, const char* program) {
  if (s.completion_port) {
    srv_start_thread_port(program);
  } else {
    srv_start_thread_per_client(program);
  }
}

void end_ipc_use() {
  ipc_cleanup(kIpcLocal);
  ipc_cleanup(kIpcNamedPipe);
  // The exchange reads and clears the flag in one step, so repeated or simultaneous calls clean up
  // the sockets once.
  if (g_socket_started.exchange(false)) ipc_cleanup(kIpcSocket);
}

}  // namespace detail

void srv_start_thread_per_client(const char* program) { start_procedure(program); }

void srv_start_thread_port(const char* program) { start_procedure(program); }

}  // namespace foundation
