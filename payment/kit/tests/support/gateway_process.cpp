// Starting and stopping a test gateway script, and reading what it recorded.
#include "support/gateway_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Spawns the gateway script with its standard output on a pipe and takes the two ports from the
// first line it prints; a start that fails leaves both ports 0, which ready() reports. After that
// the script and the tests meet only in the scratch directory, whose records are read afresh on
// each call. The destructor body ends the process before the directory member is removed.
extern char** environ;

namespace paykit_test {

GatewayProcess::GatewayProcess(const std::string& script, std::vector<std::string> arguments) {
  std::vector<std::string> words = {PAYKIT_PYTHON, script, std::string(PAYKIT_INCLUDE_DIR) + "/kit/seal_constants.h",
                                    PAYKIT_OPENSSL, directory_.path()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into words, which must stay unchanged until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a script that exits early gives end of file instead of a
  // wait for the poll to time out.
  close(out[1]);
  std::string line;
  char c;
  pollfd ready{out[0], POLLIN, 0};
  while (pid_ > 0 && line.find('\n') == std::string::npos && poll(&ready, 1, 20000) == 1 && read(out[0], &c, 1) == 1) {
    line += c;
  }
  close(out[0]);
  unsigned plain = 0, tls = 0;
  if (std::sscanf(line.c_str(), "ready %u %u", &plain, &tls) == 2) {
    plain_port_ = static_cast<std::uint16_t>(plain);
    tls_port_ = static_cast<std::uint16_t>(tls);
  }
}

GatewayProcess::~GatewayProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::vector<std::string> GatewayProcess::requests() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(directory_.file("requests"), ignored)) {
    const std::string name = entry.path().filename().string();
    // A name with a dot, such as 001.opened, holds decrypted text and is no request.
    if (name.find('.') == std::string::npos) names.push_back(name);
  }
  // Directory iteration has no set order; sorting the names gives the order of recording.
  std::sort(names.begin(), names.end());
  std::vector<std::string> contents;
  for (const std::string& name : names) contents.push_back(read_file(directory_.file("requests/" + name)));
  return contents;
}

std::string GatewayProcess::opened(std::size_t index) const {
  char name[32];
  // Indexes count from 0 and files from 1, so index 0 reads 001.opened.
  std::snprintf(name, sizeof name, "requests/%03zu.opened", index + 1);
  return read_file(directory_.file(name));
}

std::string RecordedBody(const std::string& request) {
  const std::size_t blank = request.find("\n\n");
  return blank == std::string::npos ? std::string() : request.substr(blank + 2);
}

}  // namespace paykit_test
