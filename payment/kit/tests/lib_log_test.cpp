// The library log: its file, its text mode, its refusal of planted links and its masking.
#include "kit/lib_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit_memory.h"
#include "kit/nv_list.h"
#include "kit/url_coding.h"
#include "support/test_support.h"

namespace paykit {
namespace {

// Points the log at a scratch directory of its own for each test, through the environment
// variable, and puts the directory setting and the level back afterwards. Entries of one test
// therefore never show up in another.
class LibLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv(kLibLogDirectoryVariable);
    // Copied into a string before setenv runs, since the pointer from getenv may no longer be
    // valid once the variable changes.
    saved_directory_ = previous == nullptr ? "" : previous;
    setenv(kLibLogDirectoryVariable, scratch_.path().c_str(), 1);
    saved_level_ = lib_log_current_level();
  }
  void TearDown() override {
    lib_log_set_level(saved_level_);
    setenv(kLibLogDirectoryVariable, saved_directory_.c_str(), 1);
  }
  // Built from the scratch directory and not from the environment variable, so it still names the
  // same place when a test redirects the variable.
  std::string log_path() const { return scratch_.file(kLibLogFileName); }
  std::string log() const { return paykit_test::read_file(log_path()); }

  paykit_test::ScratchDirectory scratch_;
  std::string saved_directory_;
  int saved_level_ = 1;
};

TEST_F(LibLogTest, AppendsEntriesInTextModeToAPrivateFile) {
  lib_log("first %d\n", 1);
  lib_log("second %s\n", "entry");
  // Text mode turns the "\n" of an entry into "\r\n" in the file.
  EXPECT_EQ(log(), "first 1\r\nsecond entry\r\n");
  struct stat st;
  ASSERT_EQ(::stat(log_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// An entry is written when its level is no higher than the current one. At level 1 the "detail"
// entry of level 2 is dropped, and at level 0 even a plain lib_log entry is.
TEST_F(LibLogTest, LevelTwoEntriesWaitForALevelOfTwo) {
  EXPECT_EQ(lib_log_current_level(), 1);
  lib_log_level(2, "detail\n");
  lib_log_level(1, "summary\n");
  EXPECT_EQ(log(), "summary\r\n");
  lib_log_set_level(0);
  lib_log("nothing at level 0\n");
  EXPECT_EQ(log(), "summary\r\n");
}

TEST_F(LibLogTest, NeverFollowsALinkPlantedAtTheLogPath) {
  const std::string target = scratch_.file("elsewhere");
  paykit_test::write_file(target, "untouched");
  ASSERT_EQ(::symlink(target.c_str(), log_path().c_str()), 0);
  lib_log("dropped\n");
  // The link's target is read directly: unchanged content shows that the entry did not go through
  // the link.
  EXPECT_EQ(paykit_test::read_file(target), "untouched");
}

// Write access for the group or others, or a foreign owner, stops the log from appending. Read
// access for others does not: the 0644 file still gets its entry.
TEST_F(LibLogTest, FileOthersCouldReadOrWriteIsLeftUntouched) {
  struct Case {
    const char* name;
    mode_t mode;
    bool other_owner;  // only where the tests run as root
    bool appended;
  } cases[] = {
      {"own private file", 0600, false, true},
      {"own file others may read", 0644, false, true},
      {"writable by others", 0606, false, false},
      {"writable by the group", 0620, false, false},
      {"owned by another user", 0600, true, false},
  };
  for (const Case& c : cases) {
    // Giving a file to another user needs root, so the ownership case is skipped otherwise.
    if (c.other_owner && ::geteuid() != 0) continue;
    ::unlink(log_path().c_str());
    paykit_test::write_file(log_path(), "before\n");
    ASSERT_EQ(::chmod(log_path().c_str(), c.mode), 0) << c.name;
    if (c.other_owner) {
      ASSERT_EQ(::chown(log_path().c_str(), 65534, 65534), 0) << c.name;
    }
    lib_log("entry\n");
    // The earlier "before\n" keeps its bare line feed, as only the new entry gets "\r\n".
    EXPECT_EQ(log(), c.appended ? "before\nentry\r\n" : "before\n") << c.name;
    struct stat st;
    ASSERT_EQ(::stat(log_path().c_str(), &st), 0);
    // The log must not repair the mode of a file it finds, not even of one it appends to.
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
  }
}

TEST_F(LibLogTest, FifoPlantedAtTheLogPathNeitherBlocksNorTakesEntries) {
  ASSERT_EQ(::mkfifo(log_path().c_str(), 0600), 0);
  lib_log("dropped\n");  // a blocking open would hang here: no reader ever comes
  struct stat st;
  ASSERT_EQ(::stat(log_path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(LibLogTest, UnopenableFileDropsTheEntrySilently) {
  setenv(kLibLogDirectoryVariable, scratch_.file("missing/dir").c_str(), 1);
  lib_log("dropped\n");
  // Nothing may land in the scratch directory either as a substitute for the directory that does
  // not exist.
  EXPECT_EQ(log(), "");
}

// Encoding a list logs its items with ">>" and decoding logs them with "<<", both at level 2. The
// name decides the masking, also behind a prefix as in "x.check-routing".
TEST_F(LibLogTest, ItemValuesOfCardCheckAndPaymentNamesAreMasked) {
  lib_log_set_level(2);
  NvListPtr list(nv_list_new());
  nv_list_add(list.get(), "card-number", "4111111111111111");
  nv_list_add(list.get(), "cpi.account", "12345678");
  nv_list_add(list.get(), "x.check-routing", "021000021");
  nv_list_add(list.get(), "amount", "12.50");
  KitText text(nv_list_to_urlencoded(list.get()));
  // "note" has no "=", so its value is logged as the NULL marker and not as an empty text.
  NvListPtr back(nv_list_from_urlencoded("card-exp=0926&note"));
  EXPECT_EQ(log(),
            ">> card-number: [[****]]\r\n>> cpi.account: [[****]]\r\n>> x.check-routing: [[****]]\r\n"
            ">> amount: [[12.50]]\r\n<< card-exp: [[****]]\r\n<< note: [[<NULL>]]\r\n");
  // Matching is case-sensitive, and "cpi" without the dot is not enough to mask.
  EXPECT_EQ(log_masks_value("Card-number"), 0);
  EXPECT_EQ(log_masks_value("cpi"), 0);
}

TEST_F(LibLogTest, BlankNamesAreLoggedAtLevelOne) {
  // The valid pair a=1 leaves no trace in the expected log, because item lines need level 2 and
  // the fixture leaves the level at 1.
  NvListPtr back(nv_list_from_urlencoded("=x&a=1"));
  NvListPtr list(nv_list_new());
  nv_list_add(list.get(), "", "v");
  KitText text(nv_list_to_urlencoded(list.get()));
  EXPECT_EQ(log(), "!!!Blank name in url-encoded pair!!!\r\n!!!Blank name!!!\r\n");
}

TEST_F(LibLogTest, EntriesFromManyThreadsStayWhole) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    // t is captured by value, since the loop goes on changing it while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < 40; ++i) lib_log("thread %d entry %d %s\n", t, i, std::string(200, 'a' + t).c_str());
    });
  }
  for (auto& thread : threads) thread.join();
  std::istringstream lines(log());
  std::string line;
  int count = 0;
  // getline strips the "\n" and leaves the "\r", which the expected line therefore ends with. Each
  // line is rebuilt from the two numbers parsed out of it, so text of another thread mixed into
  // the filler shows up.
  while (std::getline(lines, line)) {
    ++count;
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "thread %d entry %d", &t, &i), 2) << line;
    EXPECT_EQ(line, "thread " + std::to_string(t) + " entry " + std::to_string(i) + " " +
                        std::string(200, static_cast<char>('a' + t)) + "\r");
  }
  // 6 threads times 40 entries: a lost entry or an extra line break changes the count.
  EXPECT_EQ(count, 240);
}

}  // namespace
}  // namespace paykit
