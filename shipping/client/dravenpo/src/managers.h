// Starting the three manager programs of the installation when their windows are not there.
#pragma once

#include <cstdint>
#include <string>

namespace dravenpo {

// The installation's drive: the registry value "Drive" of HKEY_LOCAL_MACHINE
// "Software\Dravenport" (up to 8 bytes), "C:" when it is missing.
std::string installation_drive();

struct ManagerRequest {
  bool device = false;
  bool external_processing = false;
  bool rating = false;
};

// Looks for the requested managers' windows for up to wait_ms (wait_ms / 500 + 1 passes 490 ms
// apart) and starts each one still missing from "<drive>\KESMOOR". The result is the last start
// result: 1 started (or nothing to start), 0 failed.
[[nodiscard]] int start_managers(uint32_t wait_ms, const ManagerRequest& request);

}  // namespace dravenpo
