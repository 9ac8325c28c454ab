// Running another program: its arguments passed as a list (never through a shell), bytes fed to
// its standard input, its standard output collected, and its exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProcessResult {
  bool started = false;  // false: the program could not be run (errno-style code in error)
  int error = 0;
  int exit_code = -1;    // -1 when it ended by a signal
  std::string output;    // standard output; standard error passes through to ours
};

// Runs argv[0] (searched in PATH when it holds no slash) with argv, writes input to its standard
// input and closes it, and waits for it to end.
ProcessResult run_program(const std::vector<std::string>& argv, std::string_view input = {});

}  // namespace platform
