// ServiceControl over a systemctl-compatible program ("systemctl", or a stand-in that takes the
// same arguments): stop and start are queued without blocking, the status is the unit's
// ActiveState. systemd reports no progress of its own, so a pending change counts as progressing
// until the wait limit has passed since the control was sent.
#pragma once

#include <chrono>
#include <string>

#include "hostutil/service_control.h"

namespace hostutil {

class SystemctlControl : public ServiceControl {
 public:
  SystemctlControl(std::string program, std::string unit, std::chrono::milliseconds wait_limit);

  [[nodiscard]] bool stop(ServiceStatus* status) override;
  [[nodiscard]] bool start() override;
  [[nodiscard]] bool query(ServiceStatus* status) override;

  // Unit names of letters, digits and "-_.@:", not starting with "-".
  static bool valid_unit(const std::string& unit);

 private:
  [[nodiscard]] bool control(const char* verb);

  std::string program_;
  std::string unit_;
  std::chrono::milliseconds wait_limit_;
  std::chrono::steady_clock::time_point sent_{};
  uint32_t check_point_ = 0;
};

}  // namespace hostutil
