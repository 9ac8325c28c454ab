// The service dispatcher: the service main on its own thread, stop signals turned into stop
// controls on the dispatcher's thread, and statuses passed on to the service manager.
//
// The signal handler only counts the signal and writes a byte to the dispatcher's wake pipe; the
// service's status changes and its end write one too, so that a stop that came before the
// service accepted it is delivered as soon as it does. What happened is in the flags, the bytes
// only wake (a full pipe loses none of it).
#include "platform/service.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/os.h"
#include "platform/winerror.h"

namespace platform {

class ServiceStatusHandle {
 public:
  std::string name;
  int wake = -1;
  std::atomic<bool> ended{false};
  std::mutex mutex;
  ServiceControlHandler handler;
  ServiceStatus status = {};
};

namespace {

std::atomic<int> g_signal_wake{-1};
std::atomic<unsigned> g_stop_signals{0};
std::mutex g_running_mutex;
ServiceStatusHandle* g_running = nullptr;

void on_stop_signal(int) {
  int saved = errno;
  g_stop_signals.fetch_add(1);
  int fd = g_signal_wake.load();
  if (fd >= 0) {
    char byte = 'S';
    ssize_t ignored = ::write(fd, &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void wake(const ServiceStatusHandle& service) {
  char byte = 'c';
  ssize_t ignored = ::write(service.wake, &byte, 1);
  (void)ignored;
}

std::string notification(const ServiceStatus& status) {
  char text[160];
  switch (status.current_state) {
    case SERVICE_START_PENDING:
      if (status.wait_hint == 0) return "STATUS=Starting";
      std::snprintf(text, sizeof text, "STATUS=Starting\nEXTEND_TIMEOUT_USEC=%llu",
                    static_cast<unsigned long long>(status.wait_hint) * 1000ULL);
      return text;
    case SERVICE_RUNNING: return "READY=1\nSTATUS=Running";
    case SERVICE_STOP_PENDING: return "STOPPING=1\nSTATUS=Stopping";
    case SERVICE_STOPPED:
      if (status.win32_exit_code == 0) return "STOPPING=1\nSTATUS=Stopped";
      if (status.win32_exit_code == static_cast<uint32_t>(ERROR_SERVICE_SPECIFIC_ERROR)) {
        std::snprintf(text, sizeof text, "STOPPING=1\nSTATUS=Stopped with code %u", status.service_specific_exit_code);
      } else {
        std::snprintf(text, sizeof text, "STOPPING=1\nSTATUS=Stopped with error %u", status.win32_exit_code);
      }
      return text;
    case SERVICE_CONTINUE_PENDING: return "STATUS=Continuing";
    case SERVICE_PAUSE_PENDING: return "STATUS=Pausing";
    default: return "STATUS=Paused";
  }
}

// Sends the status to the manager's socket ("/path", or "@name" in the abstract namespace).
void notify_manager(const ServiceStatus& status) {
  const char* where = std::getenv("NOTIFY_SOCKET");
  if (!where || !*where) return;
  struct sockaddr_un address = {};
  size_t length = std::strlen(where);
  if (length >= sizeof address.sun_path) return;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, where, length);
  if (address.sun_path[0] == '@') address.sun_path[0] = '\0';
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length)) == 0) {
    std::string text = notification(status);
    os().send(fd, text.data(), text.size(), MSG_NOSIGNAL);
  }
  os().close(fd);
}

// Calls the handler with a stop when the service takes one now; true when it did.
bool deliver_stop(ServiceStatusHandle& service) {
  ServiceControlHandler handler;
  {
    std::lock_guard<std::mutex> lock(service.mutex);
    bool accepted = (service.status.controls_accepted & SERVICE_ACCEPT_STOP) != 0 &&
                    service.status.current_state != SERVICE_STOPPED;
    if (!service.handler || !accepted) return false;
    handler = service.handler;
  }
  handler(SERVICE_CONTROL_STOP);
  return true;
}

// Waits until something wrote to the wake pipe, and empties it.
void wait_for_wake(int fd) {
  struct pollfd ready = {fd, POLLIN, 0};
  if (::poll(&ready, 1, -1) < 0) return;
  char bytes[64];
  while (::read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

bool start_service_dispatcher(std::string_view name, ServiceMain main) {
  ServiceStatusHandle service;
  service.name = std::string(name);
  int pipe_fds[2];
  {
    std::lock_guard<std::mutex> lock(g_running_mutex);
    if (g_running || ::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    service.wake = pipe_fds[1];
    g_running = &service;
  }
  g_signal_wake.store(pipe_fds[1]);
  struct sigaction action = {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction old_term = {};
  struct sigaction old_int = {};
  bool caught = ::sigaction(SIGTERM, &action, &old_term) == 0;
  if (caught && ::sigaction(SIGINT, &action, &old_int) != 0) {
    ::sigaction(SIGTERM, &old_term, nullptr);
    caught = false;
  }

  if (caught) {
    std::string argument = service.name;
    char* argv[] = {argument.data(), nullptr};
    unsigned stops_delivered = g_stop_signals.load();
    std::thread service_thread([&] {
      main(1, argv);
      service.ended = true;
      wake(service);
    });
    while (!service.ended) {
      wait_for_wake(pipe_fds[0]);
      unsigned stops = g_stop_signals.load();
      if (stops != stops_delivered && deliver_stop(service)) stops_delivered = stops;
    }
    service_thread.join();
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGTERM, &old_term, nullptr);
  }

  g_signal_wake.store(-1);
  {
    std::lock_guard<std::mutex> lock(g_running_mutex);
    g_running = nullptr;
  }
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  return caught;
}

ServiceStatusHandle* register_service_control_handler(std::string_view name, ServiceControlHandler handler) {
  std::lock_guard<std::mutex> lock(g_running_mutex);
  if (!g_running || g_running->name != name) return nullptr;
  {
    std::lock_guard<std::mutex> guard(g_running->mutex);
    g_running->handler = std::move(handler);
  }
  wake(*g_running);
  return g_running;
}

bool set_service_status(ServiceStatusHandle* handle, const ServiceStatus& status) {
  if (!handle || status.current_state < SERVICE_STOPPED || status.current_state > SERVICE_PAUSED) return false;
  {
    std::lock_guard<std::mutex> lock(handle->mutex);
    handle->status = status;
  }
  notify_manager(status);
  wake(*handle);
  return true;
}

}  // namespace platform
