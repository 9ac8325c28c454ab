// The installer stand-in (see CMakeLists.txt). The names are the exports' C++ decorations:
// int EnoughFreeSpace(int, long), int StopW3(), int StartW3().
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIBRARY space DRIVE BYTES | stop | start\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (library == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  int result = 0;
  if (std::strcmp(argv[2], "space") == 0 && argc == 5) {
    auto space = reinterpret_cast<int (*)(int, long)>(dlsym(library, "_Z15EnoughFreeSpaceil"));
    if (space == nullptr) return 3;
    result = space(std::atoi(argv[3]), std::strtol(argv[4], nullptr, 10));
  } else if (std::strcmp(argv[2], "stop") == 0 || std::strcmp(argv[2], "start") == 0) {
    auto call = reinterpret_cast<int (*)()>(dlsym(library, argv[2][2] == 'o' ? "_Z6StopW3v" : "_Z7StartW3v"));
    if (call == nullptr) return 3;
    result = call();
  } else {
    return 2;
  }
  std::printf("%d\n", result);
  return 0;
}
