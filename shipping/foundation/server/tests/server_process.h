// A server program run by a test: its standard error read line by line (a console-mode server
// logs there), signals, and its exit status. The child gets the test's environment without a
// display, so it runs in console mode.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }

  bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& extra_environment = {}) {
    int output[2];
    if (::pipe(output) != 0) return false;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      std::string text = *entry;
      if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
          text.rfind("QT_QPA_PLATFORM=", 0) == 0) {
        continue;
      }
      environment.push_back(text);
    }
    for (const std::string& entry : extra_environment) environment.push_back(entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    output_ = output[0];
    if (spawned != 0) pid_ = -1;
    return spawned == 0;
  }

  // Waits until a line containing `text` has come; false after timeout_ms or at the end.
  bool wait_for(const std::string& text, int timeout_ms = 10000) { return wait_for_count(text, 1, timeout_ms); }

  // Waits until `times` lines containing `text` have come; false after timeout_ms or at the end.
  bool wait_for_count(const std::string& text, int times, int timeout_ms = 10000) {
    int seen = 0;
    for (const std::string& line : lines_) seen += line.find(text) != std::string::npos ? 1 : 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (seen < times) {
      std::string line;
      if (!next_line(deadline, &line)) return false;
      seen += line.find(text) != std::string::npos ? 1 : 0;
    }
    return true;
  }

  // Every line so far (reading what has come within a moment).
  const std::vector<std::string>& lines(int settle_ms = 100) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(settle_ms);
    std::string line;
    while (next_line(deadline, &line)) {
    }
    return lines_;
  }

  int count(const std::string& text, int settle_ms = 100) {
    int n = 0;
    for (const std::string& line : lines(settle_ms)) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  void signal(int number) const {
    if (pid_ > 0) ::kill(pid_, number);
  }

  // Waits for the end: the exit code, or -1 (a signal, or still running after timeout_ms).
  int wait_exit(int timeout_ms = 15000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    for (;;) {
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) return -1;
      ::usleep(10000);
    }
    pid_ = -1;
    lines(200);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid() const { return pid_; }

 private:
  bool next_line(std::chrono::steady_clock::time_point deadline, std::string* line) {
    for (;;) {
      size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        *line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        lines_.push_back(*line);
        return true;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || output_ < 0) return false;
      pollfd ready{output_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) != 1) return false;
      char bytes[4096];
      ssize_t n = ::read(output_, bytes, sizeof bytes);
      if (n <= 0) {
        ::close(output_);
        output_ = -1;
        return false;
      }
      pending_.append(bytes, static_cast<size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
};
