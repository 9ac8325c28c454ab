// Support for tests of objects shared between processes: a namespace of the test's own (so that
// parallel tests never meet), the files left in it, and child processes run with fork.
#pragma once

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace named_object_test {

class NamespaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    space_ = "test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    ::setenv("OBJECT_NAMESPACE", space_.c_str(), 1);
  }
  void TearDown() override {
    for (const std::string& file : leftover_files()) ::unlink(("/dev/shm/" + file).c_str());
    ::unsetenv("OBJECT_NAMESPACE");
  }

  // The files of this test's namespace that are still there.
  std::vector<std::string> leftover_files() const {
    std::string prefix = "winobj-" + std::to_string(::geteuid()) + "-" + space_ + ".";
    std::vector<std::string> files;
    if (DIR* dir = ::opendir("/dev/shm")) {
      while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0) files.push_back(name);
      }
      ::closedir(dir);
    }
    return files;
  }

  std::string space_;
};

// Runs body in a child process, which ends with body's result without running any destructor.
template <typename Body>
pid_t spawn(Body body) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

// The child's exit code, or -1 when it did not exit normally.
inline int wait_child(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A pipe for telling a child or the parent that a step is done.
class Signal {
 public:
  Signal() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Signal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  void send(int value = 1) { (void)!::write(fds_[1], &value, sizeof value); }
  // The value sent, or -1 when none came within 10 s.
  int receive() {
    struct pollfd ready = {fds_[0], POLLIN, 0};
    int value = -1;
    if (::poll(&ready, 1, 10000) != 1 || ::read(fds_[0], &value, sizeof value) != sizeof value) return -1;
    return value;
  }

 private:
  int fds_[2];
};

}  // namespace named_object_test
