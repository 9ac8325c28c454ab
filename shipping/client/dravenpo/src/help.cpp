// Help files through xdg-open where a desktop session runs.
#include "help.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/base/native_path.h"
#include "program_start.h"

namespace dravenpo {
namespace {

// Opens a help file with xdg-open when a display is set and the opener can be executed, and
// otherwise reports the request on stderr and in the system log.
constexpr const char* kOpener = "/usr/bin/xdg-open";

bool desktop_session() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return ((x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0')) && ::access(kOpener, X_OK) == 0;
}

}  // namespace

int show_help(const char* help_file, uint32_t command, uintptr_t data) {
  // Answered before the file name is looked at, so quitting needs no valid file.
  if (command == kHelpQuit) return 1;
  if (help_file == nullptr || *help_file == '\0') return 0;
  std::string path = foundation::native_path(help_file);
  if (::access(path.c_str(), R_OK) != 0) return 0;
  // start_program reports success as 0, which becomes this function's 1.
  if (desktop_session()) return start_program(kOpener, {path}, "", {}) == 0 ? 1 : 0;
  // A longer line is cut to 511 characters.
  char line[512];
  std::snprintf(line, sizeof line, "Help: %s (command %u, data %lu)", path.c_str(), command,
                static_cast<unsigned long>(data));
  std::fprintf(stderr, "%s\n", line);
  ::syslog(LOG_INFO, "%s", line);
  return 1;
}

}  // namespace dravenpo
