// The toolkit program. Its windows are not built yet; what runs today is the check of its
// settings.
#include <stdlib.h>

#include <cstdio>
#include <cstring>

#include "check_env.h"

int main(int argc, char** argv) {
  if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--check-env") == 0) {
    // A directory given names the configuration to check in place of the Windows directory.
    if (argc == 3 && setenv("WINDIR", argv[2], 1) != 0) {
      std::perror("toolkit: WINDIR");
      return 2;
    }
    return toolkit_app::CheckEnvironment(stdout);
  }
  std::fprintf(stderr, "usage: %s --check-env [DIRECTORY]\n", argc > 0 ? argv[0] : "toolkit");
  return 2;
}
