// The toolkit program: its windows on a display; without one, the start-up checks in the terminal.
#include <stdlib.h>

#include <cstdio>
#include <cstring>

#include "check_env.h"
#include "platform/qt_display.h"
#include "windows.h"

int main(int argc, char** argv) {
  if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--check-env") == 0) {
    // A directory given names the configuration to check in place of the Windows directory.
    if (argc == 3 && setenv("WINDIR", argv[2], 1) != 0) {
      std::perror("toolkit: WINDIR");
      return 2;
    }
    return toolkit_app::CheckEnvironment(stdout);
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--check-env [DIRECTORY]]\n", argc > 0 ? argv[0] : "toolkit");
    return 2;
  }
  if (!platform::qt_display_available()) {
    std::fprintf(stdout, "No display to show the windows on; the start-up checks:\n");
    toolkit_app::CheckEnvironment(stdout);
    return 1;
  }
  return toolkit_app::RunWindows(argc, argv);
}
