// Stopping and starting a service and waiting for it to settle.
#include <thread>

#include "hostutil/service_control.h"

namespace hostutil {

// Stops or starts a service, then polls it, sleeping for the last hint between queries; a service
// already in the target state returns at once.
bool wait_for_state(ServiceControl& control, ServiceState target, ServiceStatus status) {
  while (status.state != target) {
    std::this_thread::sleep_for(std::chrono::milliseconds(status.wait_hint_ms));
    const uint32_t previous = status.check_point;
    if (!control.query(&status)) return false;
    // A check point going from 3 to 4 continues the wait; 3 to 3 ends it as failed.
    if (status.state != target && status.check_point <= previous) break;
  }
  return status.state == target;
}

bool stop_service(ServiceControl& control) {
  ServiceStatus status;
  if (!control.stop(&status)) return false;
  return wait_for_state(control, ServiceState::stopped, status);
}

bool start_service(ServiceControl& control) {
  ServiceStatus status;
  // start() reports no status, so one is queried to begin the wait.
  if (!control.start() || !control.query(&status)) return false;
  return wait_for_state(control, ServiceState::running, status);
}

}  // namespace hostutil
