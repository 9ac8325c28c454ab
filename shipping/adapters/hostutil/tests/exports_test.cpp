// The exports as the installer calls them (through its stand-in, by their decorated names):
// free space against df on a file system of its own, and the web service over the service
// manager stand-in.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <string>

#include "hostutil/exports.h"
#include "hostutil_fixture.h"
#include "platform/module.h"
#include "platform/process.h"

namespace {

using hostutil_test::HostutilTest;
using platform::run_program;

// Runs the exports from outside, through the installer program with hostutil's path as its first
// argument, and compares the digit it prints. The service tests describe a unit in a file under
// root_, run a verb and then read back that file or the log of calls. The free-space tests mount a
// small file system and enter it in the drive table, while the message test loads the library
// directly.
class Exports : public HostutilTest {
 protected:
  void SetUp() override {
    HostutilTest::SetUp();
    ASSERT_EQ(settings().set_string("ServiceControl", SERVICECTL_PATH), 0);
  }
  std::string installer(std::vector<std::string> args) {
    args.insert(args.begin(), {INSTALLER_PATH, HOSTUTIL_PATH});
    const auto r = run_program(args);
    EXPECT_EQ(r.exit_code, 0);
    return r.output;
  }
};

struct ServiceCase {
  const char* unit_file;  // empty: no such unit
  const char* verb;
  const char* answer;
  const char* state_after;
};

TEST_F(Exports, StopAndStartTheWebService) {
  const ServiceCase cases[] = {
      {"active 2", "stop", "1\n", "inactive"},
      {"inactive 0", "stop", "1\n", "inactive"},  // already stopped: stopped at the end
      {"active 0 refuse", "stop", "0\n", "active"},
      {"inactive 3", "start", "1\n", "active"},
      {"active 0", "start", "1\n", "active"},
      {"", "start", "0\n", ""},
  };
  for (const ServiceCase& c : cases) {
    // Removes the previous case's unit, so that the case with an empty text really has none.
    std::remove((root_ + "/w3svc").c_str());
    if (*c.unit_file) write("w3svc", c.unit_file);
    EXPECT_EQ(installer({c.verb}), c.answer) << c.unit_file << " " << c.verb;
    if (*c.unit_file) {
      EXPECT_EQ(read("w3svc").substr(0, std::string(c.state_after).size()), c.state_after);
    }
  }
}

// The change stays pending, so the check point grows only until 300 ms have passed; the next query
// repeats it and the wait ends in failure.
TEST_F(Exports, AStalledChangeEndsAfterTheWaitLimit) {
  ASSERT_EQ(settings().set_dword("ServiceWait", 300), 0);
  write("w3svc", "active stall");
  EXPECT_EQ(installer({"stop"}), "0\n");
}

TEST_F(Exports, TheServiceNameIsASettingAndIsNeverAnOption) {
  ASSERT_EQ(settings().set_string("Service", "iisweb"), 0);
  write("iisweb", "active 0");
  EXPECT_EQ(installer({"stop"}), "1\n");
  // One show is enough: the query made by stop already finds the unit stopped, so the wait loop
  // never runs.
  EXPECT_EQ(read("calls"), "stop --no-block -- iisweb\nshow --property=ActiveState --value -- iisweb\n");
  ASSERT_EQ(settings().set_string("Service", "--all"), 0);
  // The name is refused before any program is started, so the log must not contain it.
  EXPECT_EQ(installer({"stop"}), "0\n");
  EXPECT_EQ(read("calls").find("--all"), std::string::npos);
}

// A file system of known, unchanging size, mounted for the test (root only).
class FreeSpace : public Exports {
 protected:
  void SetUp() override {
    Exports::SetUp();
    mount_ = root_ + "/disk";
    mkdir(mount_.c_str(), 0700);
    // The skip returns from SetUp with mounted_ still false, so TearDown does not unmount what was
    // never mounted.
    if (mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    mounted_ = true;
    ASSERT_EQ(settings("Drives").set_string("D", mount_), 0);
  }
  void TearDown() override {
    // Unmounted before the base class cleans up, because the mount point lies under root_.
    if (mounted_) umount(mount_.c_str());
    Exports::TearDown();
  }
  long df_available() {
    // Asks for bytes, to match the export's unit; the first output line is a heading and is
    // skipped.
    const auto r = run_program({"df", "--output=avail", "-B1", mount_});
    return std::stol(r.output.substr(r.output.find('\n') + 1));
  }
  std::string mount_;
  bool mounted_ = false;
};

TEST_F(FreeSpace, StrictlyMoreThanNeeded) {
  const long available = df_available();
  ASSERT_GT(available, 0);
  // Drive 3 is D. Needing exactly what is available gives 0, and one byte less gives 1.
  EXPECT_EQ(installer({"space", "3", std::to_string(available)}), "0\n");
  EXPECT_EQ(installer({"space", "3", std::to_string(available - 1)}), "1\n");
  EXPECT_EQ(installer({"space", "3", "0"}), "1\n");
  // Taken as an unsigned 32-bit number: -1 asks for 4 GiB less one.
  EXPECT_EQ(installer({"space", "3", "-1"}), "0\n");
}

TEST_F(Exports, AnUnknownOrMissingDriveShowsTheMessage) {
  platform::Module library;
  ASSERT_TRUE(library.load(HOSTUTIL_PATH));
  // The mangled name encodes the length 15 and the parameters int and long, so changing the
  // signature breaks this lookup.
  auto space = library.function<int(int, long)>("_Z15EnoughFreeSpaceil");
  ASSERT_NE(space, nullptr);
  // F is in the table but its directory is missing, giving errno 2, while E has no entry and gives
  // 15.
  ASSERT_EQ(settings("Drives").set_string("F", root_ + "/missing"), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(space(4, 1), 0);
  EXPECT_EQ(space(5, 1), 0);
  EXPECT_EQ(space(2, 0), 1);  // C: is the root file system unless set
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("[hostutil] Error 15 Checking space on drive E"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[hostutil] Error 2 Checking space on drive F"), std::string::npos) << shown;
}

}  // namespace
