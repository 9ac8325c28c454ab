// hostutil's settings, under HKEY_LOCAL_MACHINE\Software\Dravenport\hostutil:
//   "Service"         the web publishing service's unit (default "w3svc")
//   "ServiceControl"  the systemctl-compatible program (default "systemctl")
//   "ServiceWait"     DWORD, milliseconds a pending change may take (default 30000)
// and the drive table under its subkey "Drives": a value per drive letter ("C") naming the
// directory whose file system stands for that drive; C: is "/" unless set.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace hostutil {

struct ServiceSettings {
  std::string unit = "w3svc";
  std::string program = "systemctl";
  std::chrono::milliseconds wait_limit{30000};
};

ServiceSettings read_service_settings();

// The directory of drive letter 'A' + drive, or none when the table has no such drive.
std::optional<std::string> drive_root(int drive);

}  // namespace hostutil
