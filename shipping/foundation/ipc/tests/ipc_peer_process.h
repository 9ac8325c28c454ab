// Runs a helper program with pipes to its standard input and output; closing the input tells a
// serving peer to end.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

class PeerProcess {
 public:
  PeerProcess() = default;
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  ~PeerProcess() { finish(); }

  bool start(const std::vector<std::string>& arguments) {
    int input[2], output[2];
    if (pipe(input) != 0) return false;
    if (pipe(output) != 0) {
      close(input[0]);
      close(input[1]);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    output_ = output[0];
    if (spawned != 0) pid_ = -1;
    return spawned == 0;
  }

  // The next line of its output (without the newline), waiting up to timeout_ms.
  std::string read_line(int timeout_ms = 10000) {
    std::string line;
    char c;
    while (true) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, timeout_ms) != 1 || read(output_, &c, 1) != 1 || c == '\n') return line;
      line += c;
    }
  }

  // Closes its input and waits for its end: the exit status, or -1.
  int finish() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    int status = -1;
    if (pid_ > 0 && waitpid(pid_, &status, 0) != pid_) status = -1;
    pid_ = -1;
    if (output_ >= 0) close(output_);
    output_ = -1;
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};
