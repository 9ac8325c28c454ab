// hostutil's three exports: the free-space test with its message box, and the web publishing
// service's stop and start.
#include "hostutil/exports.h"

#include <errno.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <cstdio>

#include "hostutil/settings.h"
#include "hostutil/systemctl_control.h"
#include "platform/export.h"
#include "platform/window.h"

namespace {

// Answers the installer's calls with plain 1 or 0, reading the settings afresh each time. The
// space test maps a drive number to a directory and asks statvfs about it; the service calls build
// a control object and hand it to the stop or start routine. Exceptions end as 0 and do not leave
// an export.
constexpr unsigned long kErrorInvalidDrive = 15;

int report_space_failure(unsigned long code, int drive) {
  const char letter = drive >= 0 && drive <= 25 ? static_cast<char>('A' + drive) : '?';
  char text[64];
  std::snprintf(text, sizeof text, "Error %lu Checking space on drive %c", code, letter);
  platform::message_box(nullptr, text, "hostutil", platform::MB_OK);
  return 0;
}

hostutil::SystemctlControl web_service() {
  const hostutil::ServiceSettings settings = hostutil::read_service_settings();
  return hostutil::SystemctlControl(settings.program, settings.unit, settings.wait_limit);
}

}  // namespace

API_EXPORT int EnoughFreeSpace(int drive, long needed) {
  try {
    const auto root = hostutil::drive_root(drive);
    if (!root) return report_space_failure(kErrorInvalidDrive, drive);
    struct statvfs info {};
    // The message shows errno in the same place as the invalid drive code, so a missing directory
    // reads as error 2.
    if (statvfs(root->c_str(), &info) != 0) return report_space_failure(static_cast<unsigned long>(errno), drive);
    // Widened before multiplying, so that blocks times block size is computed in 64 bits.
    const unsigned long long available = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    return available > static_cast<uint32_t>(needed) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

API_EXPORT int StopW3() {
  try {
    auto control = web_service();
    return hostutil::stop_service(control) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

API_EXPORT int StartW3() {
  try {
    auto control = web_service();
    return hostutil::start_service(control) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
