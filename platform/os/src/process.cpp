// run_program over posix_spawnp, with one pipe each way. Input is written on a thread of its own
// so that a program that writes a lot before it reads cannot block both ends.
#include "platform/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace platform {
namespace {

struct Pipe {
  int fds[2] = {-1, -1};
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
  void close_end(int i) {
    if (fds[i] >= 0) ::close(fds[i]);
    fds[i] = -1;
  }
};

void write_input(int fd, std::string_view input) {
  // A program that exits without reading must not end ours with SIGPIPE.
  sigset_t blocked, saved;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &blocked, &saved);
  while (!input.empty()) {
    const ssize_t n = ::write(fd, input.data(), input.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    input.remove_prefix(static_cast<size_t>(n));
  }
  ::close(fd);
  // A SIGPIPE raised meanwhile stays pending on this thread: take it before unblocking.
  const timespec no_wait{0, 0};
  while (sigtimedwait(&blocked, nullptr, &no_wait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

}  // namespace

ProcessResult run_program(const std::vector<std::string>& argv, std::string_view input) {
  ProcessResult result;
  if (argv.empty()) {
    result.error = EINVAL;
    return result;
  }
  Pipe in, out;
  if (::pipe2(in.fds, O_CLOEXEC) != 0 || ::pipe2(out.fds, O_CLOEXEC) != 0) {
    result.error = errno;
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fds[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out.fds[1], 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.error = spawned;
    return result;
  }
  result.started = true;
  in.close_end(0);
  out.close_end(1);
  const int input_fd = in.fds[1];
  in.fds[1] = -1;
  std::thread feeder(write_input, input_fd, input);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(out.fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  feeder.join();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace platform
