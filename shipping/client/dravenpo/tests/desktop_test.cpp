// The machine name, the packed dates as exported, announcements, the help call and the start of
// the manager programs, through the loaded library.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "dravenpo/client_access.h"
#include "platform/hosts/manager_windows.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/shared_memory.h"

namespace {

std::string bin_path(const char* file) {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/" + file;
}

class Dravenpo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new platform::Module;
    EXPECT_TRUE(module_->load(bin_path("DRAVENPO.so")));
  }
  static void TearDownTestSuite() { delete module_; }

  Dravenpo() {
    char dir[] = "/tmp/dravenpo_test_XXXXXX";
    dir_ = mkdtemp(dir);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("dravenpo-" + std::to_string(::getpid())).c_str(), 1);
    unsetenv("KESMOOR_DRIVE_C");
    unsetenv("KESMOOR_DRIVE_D");
  }
  ~Dravenpo() override {
    for (const platform::hosts::ManagerWindow& window : platform::hosts::manager_windows())
      ::kill(window.process_id, SIGTERM);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void SetUp() override { ASSERT_TRUE(module_->loaded()) << platform::module_error(); }

  template <typename Function>
  Function* bind(uint32_t ordinal) {
    auto* function = module_->function<Function>(ordinal);
    EXPECT_NE(function, nullptr) << ordinal;
    return function;
  }
  // Installs the stand-in as a manager program below drive d.
  void install(const char* drive_letter, const char* program) {
    std::string directory = dir_ + "/drive_" + drive_letter + "/KESMOOR";
    std::system(("mkdir -p '" + directory + "'").c_str());
    ASSERT_EQ(::symlink(bin_path("manager_standin").c_str(), (directory + "/" + program).c_str()), 0);
  }
  bool window_of(const std::string& window_class, std::string* title = nullptr) {
    for (const platform::hosts::ManagerWindow& window : platform::hosts::manager_windows())
      if (window.window_class == window_class) {
        if (title != nullptr) *title = window.title;
        return true;
      }
    return false;
  }
  bool wait_for_window(const std::string& window_class) {
    for (int i = 0; i < 300; ++i) {
      if (window_of(window_class)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  static platform::Module* module_;
  std::string dir_;
};

platform::Module* Dravenpo::module_ = nullptr;

TEST_F(Dravenpo, MachineNameIsTheShortHostNameInUpperCase) {
  auto* name = bind<decltype(_DLL_GETMACHINENAME32)>(22);
  char buffer[kMachineNameBuffer];
  std::memset(buffer, 'x', sizeof buffer);
  ASSERT_NE(name(buffer), 0);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  std::string expected(host);
  expected = expected.substr(0, expected.find('.')).substr(0, 15);
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_EQ(name(nullptr), 0);
}

TEST_F(Dravenpo, PackedDates) {
  auto* to_long = bind<decltype(_DATETIMETOLONG32)>(24);
  uint32_t date = to_long(4, 7, 1996, 13, 45);
  EXPECT_EQ(date >> 16, 6030u) << "days from 1 January 1980";
  EXPECT_EQ(date & 0xFFFF, 13u * 256 + 45);
  EXPECT_EQ(bind<decltype(_DATETOLONG32)>(23)(4, 7, 1996), date & 0xFFFF0000);
  EXPECT_EQ(bind<decltype(_DAYFROMLONG32)>(25)(date), 4);
  EXPECT_EQ(bind<decltype(_MONTHFROMLONG32)>(26)(date), 7);
  EXPECT_EQ(bind<decltype(_YEARFROMLONG32)>(27)(date), 1996);
  EXPECT_EQ(bind<decltype(_DAYOFWEEKFROMLONG32)>(28)(date), 5) << "a Thursday";
  EXPECT_EQ(bind<decltype(_HOURFROMLONG32)>(29)(date), 13);
  EXPECT_EQ(bind<decltype(_MINUTEFROMLONG32)>(30)(date), 45);
  uint32_t later = bind<decltype(_DATETOLONG32)>(23)(1, 1, 1997);
  EXPECT_EQ(bind<decltype(_DAYSELAPSEDX32)>(32)(date, later), 181);
  EXPECT_EQ(bind<decltype(_DAYSELAPSEDX32)>(32)(later, date), 0);
  EXPECT_EQ(bind<decltype(_COMPAREDATESX32)>(33)(date, later), -1);
  EXPECT_EQ(bind<decltype(_COMPAREDATESX32)>(33)(later, date), 1);
  EXPECT_EQ(bind<decltype(_COMPAREDATESX32)>(33)(date, date & 0xFFFF0000), 0);
  EXPECT_EQ(bind<decltype(_COMPAREDATESX)>(13)(date, later), -1) << "widened with its sign";
  EXPECT_EQ(bind<decltype(_DATETOLONG32)>(23)(4, 7, 0x10000 + 1996), date & 0xFFFF0000) << "16-bit arguments";
  EXPECT_GT(bind<decltype(_GETCURRENTDATE32)>(31)(), later);
}

TEST_F(Dravenpo, AnnouncementText) {
  auto* announce = bind<decltype(_GETANNOUNCE)>(140);
  char buffer[kAnnouncementBuffer];
  std::strcpy(buffer, "old");
  announce(3, buffer);
  EXPECT_STREQ(buffer, "") << "no server wrote one";

  long error = 0;
  auto mapping = platform::FileMapping::create("KESMOOR_ANNOUNCE3", kAnnouncementBuffer, &error);
  ASSERT_TRUE(mapping);
  platform::MappedView view = mapping->map();
  std::memset(view.data(), 'A', kAnnouncementBuffer);  // no terminator at all
  announce(3, buffer);
  EXPECT_EQ(std::string(buffer), std::string(2048, 'A'));
  std::strcpy(static_cast<char*>(view.data()), "Server going down at 17:00");
  announce(3, buffer);
  EXPECT_STREQ(buffer, "Server going down at 17:00");
  announce(4, buffer);
  EXPECT_STREQ(buffer, "");
}

TEST_F(Dravenpo, HelpIsShownOrLogged) {
  auto* help = bind<decltype(_KMRWINHELP)>(141);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::system(("mkdir -p '" + dir_ + "/drive_c/KESMOOR' && echo help > '" + dir_ + "/drive_c/KESMOOR/SHIP.HLP'").c_str());
  EXPECT_EQ(help(nullptr, "C:\\KESMOOR\\SHIP.HLP", 11, 0), 1);
  EXPECT_EQ(help(nullptr, "C:\\KESMOOR\\MISSING.HLP", 11, 0), 0);
  EXPECT_EQ(help(nullptr, nullptr, 2, 0), 1) << "quitting help needs no file";
}

TEST_F(Dravenpo, StartManagersWithNothingRequestedReturnsAtOnce) {
  auto* start = bind<decltype(_STARTMANAGERS)>(42);
  // A wait longer than the test's own time limit: were it taken, the test would run out of time.
  EXPECT_EQ(start(600000, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_TRUE(platform::hosts::manager_windows().empty());
}

TEST_F(Dravenpo, StartsOnlyTheMissingManagersFromTheInstallationDrive) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
  ASSERT_EQ(key.set_string("Drive", "D:"), 0);
  install("d", "OSTREL.EXE");
  install("d", "TALLOW.EXE");
  ASSERT_TRUE(platform::hosts::announce_window("Tallow", "already running"));

  auto* start = bind<decltype(_STARTMANAGERS)>(42);
  EXPECT_EQ(start(0, 1, 0, 1, 0, 0, 0), 1);
  ASSERT_TRUE(wait_for_window("Ostrel"));
  std::string title;
  ASSERT_TRUE(window_of("Ostrel", &title));
  EXPECT_EQ(title, "Device Manager");
  ASSERT_TRUE(window_of("Tallow", &title));
  EXPECT_EQ(title, "already running") << "a manager with a window is not started again";
  platform::hosts::withdraw_window("Tallow");

  EXPECT_EQ(start(0, 0, 1, 0, 0, 0, 0), 0) << "YK.EXE is not installed";
}

TEST_F(Dravenpo, WaitsForAManagerThatIsComing) {
  // YK.EXE is not installed: a start that did not wait for the window would try it and fail.
  // The window comes once the first pass has looked through the list and found none.
  const std::string list = platform::hosts::manager_windows_directory();
  ASSERT_EQ(std::system(("mkdir -p '" + list + "'").c_str()), 0);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, list.c_str(), IN_CLOSE_NOWRITE), 0);
  std::thread late([watch] {
    pollfd looked{watch, POLLIN, 0};
    if (::poll(&looked, 1, 30000) == 1) platform::hosts::announce_window("YKMan", "came late");
  });
  auto* start = bind<decltype(_STARTMANAGERSX)>(142);
  EXPECT_EQ(start(5000, 0, 1, 0, 0, 0, 0), 1) << "found in a later pass, so not started";
  late.join();
  ::close(watch);
  int count = 0;
  for (const platform::hosts::ManagerWindow& window : platform::hosts::manager_windows())
    if (window.window_class == "YKMan") ++count;
  EXPECT_EQ(count, 1);
  platform::hosts::withdraw_window("YKMan");
}

}  // namespace
