// The service manager as hostutil uses it: send a stop or a start, then watch the status until it
// reaches the wanted state, for as long as the service reports progress.
#pragma once

#include <cstdint>
#include <string>

namespace hostutil {

enum class ServiceState { stopped, start_pending, stop_pending, running };

struct ServiceStatus {
  ServiceState state = ServiceState::stopped;
  uint32_t check_point = 0;  // grows while a pending change makes progress
  uint32_t wait_hint_ms = 0; // how long to wait before asking again
};

class ServiceControl {
 public:
  virtual ~ServiceControl() = default;
  // Each gives false when the manager refused; stop and start leave the status that followed.
  [[nodiscard]] virtual bool stop(ServiceStatus* status) = 0;
  [[nodiscard]] virtual bool start() = 0;
  [[nodiscard]] virtual bool query(ServiceStatus* status) = 0;
};

// Waits from status (the last one seen) until the service is in target, a query fails or the
// check point stops growing; true when it ended in target.
[[nodiscard]] bool wait_for_state(ServiceControl& control, ServiceState target, ServiceStatus status);

// Stops (or starts) the service and waits as above.
[[nodiscard]] bool stop_service(ServiceControl& control);
[[nodiscard]] bool start_service(ServiceControl& control);

}  // namespace hostutil
