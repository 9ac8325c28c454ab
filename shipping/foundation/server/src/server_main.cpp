// srv_main in its two forms (window or console, and service), the stop signals outside a
// service, the fatal report and srv_exit.
#include "foundation/server/server_main.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/base/popup.h"
#include "foundation/server/server_announce.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_window.h"
#include "foundation/server/server_window_settings.h"
#include "platform/atom.h"
#include "platform/eventlog.h"
#include "platform/module.h"
#include "platform/service.h"
#include "platform/window.h"
#include "platform/winerror.h"
#include "server_internal.h"

namespace foundation {
namespace {

// Starts, runs and ends the server, either with a window or as a service. srv_main stores its
// arguments in the shared settings, reads the switches, and then either hands over to the service
// dispatcher, which runs service_main, or runs the window's loop while a second thread runs the
// start procedure. Stop signals and the service's stop control only set auto_close. Both forms
// finish through srv_exit, which ends the process without returning. The window and the service
// status live in one Runtime, each under its own mutex.
constexpr uint32_t kServiceTypes = platform::SERVICE_WIN32_OWN_PROCESS | platform::SERVICE_WIN32_SHARE_PROCESS;
constexpr uint32_t kStartHintMs = 5000;

struct Runtime {
  std::mutex window_mutex;
  std::unique_ptr<ServerWindow> window;
  // Points into window and changes together with it, under window_mutex.
  platform::Window* handle = nullptr;

  std::mutex service_mutex;
  platform::ServiceStatusHandle* service = nullptr;
  platform::ServiceStatus status = {};
  bool stopped_reported = false;

  AnnouncementReceiver announcements;
  std::mutex exit_mutex;  // taken by the first srv_exit and never given back
};

Runtime& runtime() {
  static Runtime* state = new Runtime;  // threads may use it until the process ends
  return *state;
}

ServerSettings& settings() { return ServerSettings::instance(); }
ServerLog& server_log() { return ServerLog::instance(); }

// Lets the signal handler reach the flag without calling settings(), which is not something to run
// inside a signal handler.
std::atomic<int>* g_stop_target = nullptr;

// Outside a service the stop signals ask for what the service's stop control asks for.
void on_stop_signal(int) {
  if (g_stop_target != nullptr) g_stop_target->store(1);
}

void take_stop_signals() {
  // Set before the handlers are installed, so that the first signal already finds its target.
  g_stop_target = &settings().auto_close;
  struct sigaction action = {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume where the system allows it. poll does not, which is why the
  // announcement thread checks for EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

void store_arguments(const char* pipe_name, uint16_t port, uint16_t pipe_buffer_size, uint16_t ipc_kinds,
                     uint16_t threading_kind, ServerConnectionHandler connection_handler, ServerStartCallback start,
                     ServerStopCallback stop, ServerConnectionSetup connection_setup, int argc, char** argv) {
  ServerSettings& s = settings();
  s.pipe_name = pipe_name != nullptr ? pipe_name : "";
  s.port = port;
  s.pipe_buffer_size = pipe_buffer_size;
  s.ipc_kinds = ipc_kinds;
  s.threading_kind = threading_kind;
  s.connection_handler = connection_handler;
  s.start = start;
  s.stop = stop;
  s.connection_setup = connection_setup;
  s.argc = argc;
  s.argv = argv;
}

std::string default_log_file(const std::string& caption) {
  return server_log_directory(caption) + "/" + caption + ".log";
}

void apply_log_switches() {
  const ServerCommandLine& line = settings().command_line;
  server_log().set_level(line.log_level);
  server_log().set_text_width(line.text_width);
  // Replaced only when a switch named a file, so the default set in srv_main otherwise stays.
  if (!line.log_file_name.empty()) server_log().set_file_name(line.log_file_name);
}

void set_window(std::unique_ptr<ServerWindow> window) {
  Runtime& r = runtime();
  std::lock_guard<std::mutex> lock(r.window_mutex);
  r.window = std::move(window);
  r.handle = r.window ? &r.window->window() : nullptr;
  if (r.window) {
    std::string title = r.window->title();
    // A blank title becomes "Server", and a long one is cut to 70 characters.
    settings().title = title.find_first_not_of(' ') == std::string::npos ? "Server" : title.substr(0, 70);
  }
}

// Runs the start procedure and turns an exception into the server's end.
void run_start_guarded(const char* program) {
  // An exception leaving a thread's function would terminate the process at once, without the
  // steps of srv_exit.
  try {
    detail::run_start_procedure(settings(), program);
  } catch (const std::exception& error) {
    ServerFault fault{error.what()};
    srv_exit(settings().completion_port ? "Exception (serverw)" : "Exception (server)", 1, &fault);
  }
}

// The orderly end of both forms.
[[noreturn]] void finish() {
  settings().stop_once();
  settings().running = false;
  srv_exit("Normal Exit", 0, nullptr);
}

void service_control(uint32_t control) {
  if (control == platform::SERVICE_CONTROL_STOP) {
    // Only the flag is set, so the control handler returns to the service manager at once.
    settings().auto_close = 1;
    return;
  }
  Runtime& r = runtime();
  std::lock_guard<std::mutex> lock(r.service_mutex);
  (void)platform::set_service_status(r.service, r.status);  // the service manager is the one it would tell
}

void service_main(int argc, char** argv) {
  Runtime& r = runtime();
  {
    std::lock_guard<std::mutex> lock(r.service_mutex);
    // Comes before the first report, because report_service_status does nothing without a handle.
    r.service = platform::register_service_control_handler(argv[0], service_control);
  }
  detail::report_service_status(platform::SERVICE_START_PENDING, 0, kStartHintMs);

  // The dispatcher passes the service its own arguments, so the switches are read again and the
  // log settings applied once more.
  srv_parse_command_line(&settings(), argc, argv, false);
  apply_log_switches();
  // Without its log file the server still runs and logs nowhere.
  if (settings().command_line.log_file) (void)server_log().create_file();

  // The hidden window's own thread, so that announcements and timers reach a service too.
  std::promise<void> window_made;
  std::thread window_thread([&] {
    ServerWindowSetup setup{&settings(), &server_log()};
    set_window(make_hidden_window(setup));
    ServerWindow* window = runtime().window.get();
    // Signalled before run, which does not return until the window quits.
    window_made.set_value();
    window->run();
  });
  // The start procedure must find the window in place: announcements are dropped while there is
  // none, and the quit below uses it unchecked.
  window_made.get_future().wait();

  run_start_guarded(settings().argv[0]);

  {
    std::lock_guard<std::mutex> lock(r.window_mutex);
    r.window->quit();
  }
  // Besides waiting for the last message to be handled, the join ends the thread's use of the
  // locals it captured by reference.
  window_thread.join();
  finish();
}

}  // namespace

namespace detail {

void report_service_status(uint32_t state, uint32_t check_point, uint32_t wait_hint) {
  Runtime& r = runtime();
  std::lock_guard<std::mutex> lock(r.service_mutex);
  // Outside a service there is no handle and the call has no effect, so callers need not ask for
  // the mode.
  if (r.service == nullptr) return;
  r.status.service_type = kServiceTypes;
  r.status.current_state = state;
  r.status.controls_accepted = platform::SERVICE_ACCEPT_STOP | platform::SERVICE_ACCEPT_SHUTDOWN;
  r.status.check_point = check_point;
  r.status.wait_hint = wait_hint;
  (void)platform::set_service_status(r.service, r.status);  // the service manager is the one it would tell
}

void quit_window() {
  Runtime& r = runtime();
  std::lock_guard<std::mutex> lock(r.window_mutex);
  // Once the loop has ended, srv_main goes on to finish, or service_main's window thread returns.
  if (r.window) r.window->quit();
}

void start_announcements(uint32_t atom) {
  // Stored before the receiver starts, as its callback reads it for each announcement.
  settings().announce_message = atom;
  int error = runtime().announcements.start(atom, [](uint32_t kind, uint32_t number) {
    Runtime& r = runtime();
    std::lock_guard<std::mutex> lock(r.window_mutex);
    // The receiving thread only posts, so the announcement is handled on the window's thread.
    // Without a window it is dropped.
    if (r.handle != nullptr) r.handle->post_message(settings().announce_message, kind, number);
  });
  // The server carries on without announcements.
  if (error != 0) srv_logf(kLogError, "Unable to receive announcements (%d).", error);
}

}  // namespace detail

int srv_main(const char* pipe_name, uint16_t port, uint16_t pipe_buffer_size, uint16_t ipc_kinds,
             uint16_t threading_kind, ServerConnectionHandler connection_handler, ServerStartCallback start,
             ServerStopCallback stop, ServerConnectionSetup connection_setup, int argc, char** argv) {
  store_arguments(pipe_name, port, pipe_buffer_size, ipc_kinds, threading_kind, connection_handler, start, stop,
                  connection_setup, argc, argv);
  ::signal(SIGPIPE, SIG_IGN);
  ServerSettings& s = settings();
  s.caption = server_caption(argc > 0 ? argv[0] : "server");
  s.title = s.caption.empty() ? "Server" : s.caption;
  // Set before the switches are applied, so that a name given there wins.
  server_log().set_file_name(default_log_file(s.caption));

  srv_parse_command_line(&s, argc, argv, true);
  apply_log_switches();

  if (s.command_line.service) {
    s.service_mode = true;
    popup_set_service_mode(true);
    // A service runs from its program's directory; where that fails it stays where it started.
    int moved = ::chdir(platform::program_directory().c_str());
    (void)moved;
    bool dispatched = platform::start_service_dispatcher(argc > 0 ? argv[0] : s.caption, service_main);
    // service_main leaves the process through finish, so a 0 here tells the caller that the
    // dispatcher did not take over.
    return dispatched ? 1 : 0;
  }

  // Without its log file the server still runs and logs nowhere.
  if (s.command_line.log_file) (void)server_log().create_file();
  // Reached only outside a service, which gets its stop request through service_control.
  take_stop_signals();

  ServerWindowSetup setup{&s, &server_log()};
  std::unique_ptr<ServerWindow> window;
  if (ServerWindowFactory factory = srv_window_factory()) window = factory(setup);
  if (!window) window = make_console_window(setup);
  // Taken before ownership moves to the runtime, since the loop below still needs the window.
  ServerWindow* loop = window.get();
  set_window(std::move(window));

  // Started after set_window, so that the start procedure finds a window. It is detached because
  // finish ends the process without waiting for it.
  std::thread start_thread(run_start_guarded, argc > 0 ? argv[0] : "");
  start_thread.detach();
  loop->run();
  finish();
}

void srv_set_announce_handler(ServerAnnounceHandler handler) { settings().announce_handler = handler; }

void srv_set_announce_unmap(int flag) { settings().unmap_announcement = flag != 0; }

void srv_set_timer_handler(ServerTimerHandler handler) { settings().timer_handler = handler; }

void srv_set_thread_callback(ServerThreadCallback handler) { settings().thread_callback = handler; }

platform::Window* srv_window() {
  Runtime& r = runtime();
  std::lock_guard<std::mutex> lock(r.window_mutex);
  // A service does have a hidden window, but callers get null and so do not try to show anything
  // in it.
  return settings().service_mode ? nullptr : r.handle;
}

void srv_show_message(const char* text) {
  if (settings().service_mode) return;
  // srv_window gives up its lock before returning, so an open message box does not block threads
  // that post announcements.
  platform::Window* window = srv_window();
  if (window != nullptr) {
    window->message_box(text != nullptr ? text : "", settings().title, platform::MB_OK | platform::MB_ICONWARNING);
  }
}

void srv_report_fatal(int16_t code, const char* text) {
  if (text == nullptr) text = "";
  char line[1024];
  std::snprintf(line, sizeof line, "Fatal Error: Code %d, Msg \"%s\"", code, text);
  srv_log(line, kLogError);
  if (settings().service_mode) {
    std::string_view strings[] = {line};
    // The event log is the last place an error goes.
    (void)platform::EventSource(settings().caption)
        .report(platform::EVENTLOG_ERROR_TYPE, static_cast<uint16_t>(code), strings);
  }
  // No message is passed, as the line is already in the log.
  srv_exit(nullptr, 1, nullptr);
}

void srv_exit(const char* message, int exit_code, const ServerFault* fault) {
  Runtime& r = runtime();
  // Nothing called from here on may call srv_exit on this thread, because the mutex is not
  // recursive and would never be given back.
  r.exit_mutex.lock();  // a second caller waits here until the process ends
  settings().stop_once();
  if (message != nullptr) srv_log(message, kLogError);
  if (fault != nullptr) {
    char report[1024];
    std::snprintf(report, sizeof report, "%s.\nException \"%s\" occurred.", message != nullptr ? message : "",
                  fault->what != nullptr ? fault->what : "");
    if (!settings().service_mode) {
      if (platform::Window* window = srv_window()) {
        // The box waits for an answer, so the report reaches the log only after it is dismissed.
        window->message_box(report, settings().caption, platform::MB_OK | platform::MB_ICONERROR |
                                                            platform::MB_SYSTEMMODAL);
      }
    }
    srv_log(report, kLogError);
  }
  // Follows the last lines logged above; anything logged later no longer reaches the file.
  server_log().close_file();
  detail::end_ipc_use();
  // Joins the receiving thread, so srv_exit must not run on that thread.
  r.announcements.stop();
  if (settings().service_mode) {
    std::lock_guard<std::mutex> lock(r.service_mutex);
    if (!r.stopped_reported && r.service != nullptr) {
      r.stopped_reported = true;
      r.status.current_state = platform::SERVICE_STOPPED;
      // The service manager reads the specific code only when this field holds
      // ERROR_SERVICE_SPECIFIC_ERROR. Exit code 1 is thus reported as that error with specific
      // code 1, and exit code 0 as plain success.
      r.status.win32_exit_code = exit_code != 0 ? platform::ERROR_SERVICE_SPECIFIC_ERROR : 0;
      r.status.service_specific_exit_code = static_cast<uint32_t>(exit_code);
      (void)platform::set_service_status(r.service, r.status);  // the service manager is the one it would tell
    }
  }
  // _exit does not flush stdio buffers, so output still waiting in them would be lost.
  std::fflush(nullptr);
  // _exit skips the destructors that would let go of the shared atom table.
  platform::global_atom_table_release();
  // Unlike exit, this runs no static destructors, which other threads still at work could trip
  // over.
  _exit(exit_code);
}

}  // namespace foundation
