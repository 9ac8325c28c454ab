// The window list: announced windows of running processes, stale ones dropped, and the stand-in
// program showing its manager's window under the name it was started as.
#include "platform/hosts/manager_windows.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace platform::hosts {
namespace {

class ManagerWindows : public ::testing::Test {
 protected:
  ManagerWindows() {
    char dir[] = "/tmp/managers_test_XXXXXX";
    dir_ = mkdtemp(dir);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  ~ManagerWindows() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  bool has(const std::string& window_class, int pid = 0) {
    for (const ManagerWindow& window : manager_windows())
      if (window.window_class == window_class && (pid == 0 || window.process_id == pid)) return true;
    return false;
  }
  bool wait_for(const std::string& window_class, bool present) {
    for (int i = 0; i < 200; ++i) {
      if (has(window_class) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::string dir_;
};

TEST_F(ManagerWindows, AnnounceListWithdraw) {
  EXPECT_TRUE(manager_windows().empty());
  ASSERT_TRUE(announce_window("Ostrel", "Device Manager"));
  std::vector<ManagerWindow> windows = manager_windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].window_class, "Ostrel");
  EXPECT_EQ(windows[0].title, "Device Manager");
  EXPECT_EQ(windows[0].process_id, ::getpid());
  withdraw_window("Ostrel");
  EXPECT_TRUE(manager_windows().empty());
}

TEST_F(ManagerWindows, WindowsOfEndedProcessesAreDropped) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(announce_window("Tallow", "Rating Manager") ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(has("Tallow"));
  EXPECT_FALSE(std::ifstream(manager_windows_directory() + "/Tallow." + std::to_string(child)).good());
}

TEST_F(ManagerWindows, StandInShowsTheWindowOfItsProgramName) {
  const char* bin = std::getenv("BIN_DIR");
  std::string standin = std::string(bin != nullptr ? bin : ".") + "/manager_standin";
  std::string installed = dir_ + "/YK.EXE";
  ASSERT_EQ(::symlink(standin.c_str(), installed.c_str()), 0);
  pid_t child = ::fork();
  if (child == 0) {
    setenv("KESMOOR_WINDOW_TITLE", "External Processing Manager", 1);
    ::execl(installed.c_str(), installed.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_TRUE(wait_for("YKMan", true));
  EXPECT_TRUE(has("YKMan", child));
  EXPECT_EQ(manager_windows()[0].title, "External Processing Manager");
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(has("YKMan"));
}

}  // namespace
}  // namespace platform::hosts
