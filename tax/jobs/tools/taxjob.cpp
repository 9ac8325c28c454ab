// Runs one job of a tax job library on the console: loads the library by name (from the
// program's directory first), binds the export by name, runs it in the current directory with
// progress lines and message boxes on standard error (each box taking its default answer), and
// prints the job's result.
//
//   taxjob QLTINSTL TAX021
#include <cstdint>
#include <cstdio>

#include "platform/module.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: taxjob LIBRARY EXPORT\n");
    return 2;
  }
  // Kept loaded until the process ends: the library's file layer lives as long as it does.
  static platform::Module& library = *new platform::Module;
  if (!library.load(argv[1])) {
    std::fprintf(stderr, "taxjob: %s\n", platform::module_error().c_str());
    return 2;
  }
  auto* job = library.function<std::uint32_t(platform::HWND)>(argv[2]);
  if (job == nullptr) {
    std::fprintf(stderr, "taxjob: %s\n", platform::module_error().c_str());
    return 2;
  }
  platform::ConsoleWindow console;
  const std::uint32_t result = job(&console);
  std::printf("%s: %u\n", argv[2], static_cast<unsigned>(result));
  return result != 0 ? 0 : 1;
}
