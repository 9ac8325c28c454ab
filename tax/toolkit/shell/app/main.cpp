// The toolkit program. Its windows are not built yet; what runs today is the check of its
// settings.
#include <cstdio>
#include <cstring>

#include "check_env.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--check-env") == 0) return toolkit_app::CheckEnvironment(stdout);
  std::fprintf(stderr, "usage: %s --check-env\n", argc > 0 ? argv[0] : "toolkit");
  return 2;
}
