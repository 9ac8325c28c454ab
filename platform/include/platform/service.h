// The service mode: the program runs in the foreground under a service manager, which stops it
// with SIGTERM (SIGINT stops it as well), as the original's service control manager did with its
// stop control.
//
// The calling thread hands the service main to the dispatcher, which runs it on a thread of its
// own and stays behind as the control thread: there the control handler the service registered
// receives SERVICE_CONTROL_STOP after stop signals, once the service accepts it (a signal that
// comes earlier waits; signals that come together give one stop). The statuses the service sets
// go to the service manager as its readiness notifications when NOTIFY_SOCKET names one (start
// pending extends the start time-out by the wait hint, running is ready, stop pending and stopped
// are stopping).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// Service types.
inline constexpr uint32_t SERVICE_WIN32_OWN_PROCESS = 0x10;
inline constexpr uint32_t SERVICE_WIN32_SHARE_PROCESS = 0x20;
// States.
inline constexpr uint32_t SERVICE_STOPPED = 1;
inline constexpr uint32_t SERVICE_START_PENDING = 2;
inline constexpr uint32_t SERVICE_STOP_PENDING = 3;
inline constexpr uint32_t SERVICE_RUNNING = 4;
inline constexpr uint32_t SERVICE_CONTINUE_PENDING = 5;
inline constexpr uint32_t SERVICE_PAUSE_PENDING = 6;
inline constexpr uint32_t SERVICE_PAUSED = 7;
// Controls accepted.
inline constexpr uint32_t SERVICE_ACCEPT_STOP = 0x1;
inline constexpr uint32_t SERVICE_ACCEPT_SHUTDOWN = 0x4;
// Controls.
inline constexpr uint32_t SERVICE_CONTROL_STOP = 1;

struct ServiceStatus {
  uint32_t service_type;
  uint32_t current_state;
  uint32_t controls_accepted;
  uint32_t win32_exit_code;  // ERROR_SERVICE_SPECIFIC_ERROR: see service_specific_exit_code
  uint32_t service_specific_exit_code;
  uint32_t check_point;
  uint32_t wait_hint;  // milliseconds
};

// The service main gets the service's name as its only argument (a service manager here has no
// start parameters of its own: the program's command line carries them).
using ServiceMain = std::function<void(int argc, char** argv)>;
using ServiceControlHandler = std::function<void(uint32_t control)>;

class ServiceStatusHandle;

// Runs main as the service `name` and returns true once main has returned; false at once when a
// dispatcher already runs in this process or the stop signals cannot be taken. The signals'
// earlier handling is back when it returns.
[[nodiscard]] bool start_service_dispatcher(std::string_view name, ServiceMain main);

// From the running service: registers its control handler. Null when no service of that name
// runs.
ServiceStatusHandle* register_service_control_handler(std::string_view name, ServiceControlHandler handler);

// Records the status and tells the service manager; false for a null handle or an unknown state.
[[nodiscard]] bool set_service_status(ServiceStatusHandle* handle, const ServiceStatus& status);

}  // namespace platform
