// The help viewer runs in a process of its own, detached: a first child starts a new session and
// forks the viewer, then exits at once, so the program waits for nothing and leaves no zombie. A
// close-on-exec pipe tells whether the viewer's exec succeeded.
#include "shell/help_topics.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/window.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace shell {
namespace {

// The program file, searched on PATH for a bare name; empty when none is executable.
std::string ResolveProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = JoinPath(dir, program);
    if (IsRegularFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

[[noreturn]] void ReportAndExit(int fd, int error) {
  ssize_t ignored = ::write(fd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

std::string HelpViewer() {
  const char* viewer = std::getenv(kHelpViewerVariable);
  return viewer && *viewer ? viewer : kDefaultHelpViewer;
}

int StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string file = ResolveProgram(program);
  if (file.empty()) return ENOENT;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int status_pipe[2];
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) return errno;

  const pid_t first = ::fork();
  if (first < 0) {
    const int error = errno;
    ::close(status_pipe[0]);
    ::close(status_pipe[1]);
    return error;
  }
  if (first == 0) {
    ::close(status_pipe[0]);
    ::setsid();
    const pid_t viewer = ::fork();
    if (viewer < 0) ReportAndExit(status_pipe[1], errno);
    if (viewer > 0) _exit(0);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDIN_FILENO);
    ::execv(file.c_str(), argv.data());
    ReportAndExit(status_pipe[1], errno);
  }

  ::close(status_pipe[1]);
  while (::waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    got = ::read(status_pipe[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(status_pipe[0]);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

namespace {

// Starts the viewer on the help file of TOOLKITEXE, with the topic when one is given.
void StartViewer(ShellState& state, const std::string& viewer, const std::string* topic) {
  std::string directory;
  const Status status = GetEnvVariable(state, "toolkit", "TOOLKITEXE", directory, "QLTTAX.INI");
  if (status == kSuccess) {
    std::vector<std::string> arguments{JoinPath(directory, kHelpFileName)};
    if (topic != nullptr) arguments.push_back(*topic);
    const int error = StartDetached(viewer, arguments);
    if (error == 0) return;
    state.ErrorMessage = "Unable to start the help viewer " + viewer + "." + kCrLf + std::strerror(error);
  } else if (status == kIniFileMissing) {
    state.ErrorMessage = "FATAL ERROR: Unable to locate INI file QLTTAX.INI.";
  } else if (status == kKeyEmpty) {
    state.ErrorMessage = std::string("FATAL ERROR: No path has been set to the environment variable TOOLKITEXE.") +
                         kCrLf + "Go to the environment option and assign a path to the variable.";
  }
  state.MessageStyle = kStyleCritical;
  state.MessageAnswer = platform::message_box(state.MainWindow, state.ErrorMessage, "Help",
                                              static_cast<unsigned>(state.MessageStyle));
}

}  // namespace

void ShowHelpTopics(ShellState& state) { StartViewer(state, HelpViewer(), nullptr); }

void ShowHelpTopic(ShellState& state, int topic) {
  const char* viewer = std::getenv(kHelpTopicViewerVariable);
  if (viewer == nullptr || *viewer == '\0') return ShowHelpTopics(state);
  const std::string number = std::to_string(topic);
  StartViewer(state, viewer, &number);
}

}  // namespace shell
