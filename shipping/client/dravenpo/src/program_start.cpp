// Detached program start: an intermediate child starts the program and ends at once, so the
// program is adopted by the system; a close-on-exec pipe carries the error of a failed start.
#include "program_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace dravenpo {
namespace {

[[noreturn]] void report_and_exit(int pipe_fd, int error) {
  (void)!::write(pipe_fd, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

int start_program(const std::string& path, const std::vector<std::string>& arguments, const std::string& directory,
                  const Environment& extra) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Built before the fork: the child of a threaded process may not allocate.
  std::vector<std::string> variables;
  for (char** p = environ; *p != nullptr; ++p) {
    bool replaced = false;
    for (const auto& [name, value] : extra)
      replaced = replaced || (std::strncmp(*p, name.c_str(), name.size()) == 0 && (*p)[name.size()] == '=');
    if (!replaced) variables.emplace_back(*p);
  }
  for (const auto& [name, value] : extra) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return errno;
  pid_t middle = ::fork();
  if (middle < 0) {
    int error = errno;
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return error;
  }
  if (middle == 0) {
    ::close(pipe_fds[0]);
    pid_t program = ::fork();
    if (program < 0) report_and_exit(pipe_fds[1], errno);
    if (program > 0) ::_exit(0);
    ::setsid();
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) report_and_exit(pipe_fds[1], errno);
    ::execve(path.c_str(), argv.data(), envp.data());
    report_and_exit(pipe_fds[1], errno);
  }
  ::close(pipe_fds[1]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  while ((n = ::read(pipe_fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(pipe_fds[0]);
  return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace dravenpo
