// Lock files against a second process holding the same lock: six retries 30 ms apart before the
// caller is asked, waiting on after OK, nothing left held after giving up, other failures told
// apart, and the release in reverse order.
#include "masters/job_kit/lock_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "masters_fixture.h"
#include "platform/os.h"

namespace job_kit {
namespace {

class LockFilesTest : public masters::testing::MastersTest {
 protected:
  std::string path_ = Exe("tax006.lck");
};

TEST_F(LockFilesTest, AFreeFileIsTakenAtOnceAndKept) {
  JobLocks locks(clock_);
  EXPECT_EQ(locks.Take(path_, [] { return false; }), JobLocks::Outcome::taken);
  EXPECT_TRUE(clock_.pauses.empty());
  EXPECT_EQ(locks.held(), 1u);
  // Another open is refused while it is held: the lock is the file description's own.
  JobLocks second(clock_);
  EXPECT_EQ(second.Take(path_, [] { return false; }), JobLocks::Outcome::given_up);
  locks.ReleaseAll();
  EXPECT_EQ(second.Take(path_, [] { return false; }), JobLocks::Outcome::taken);
  struct stat st;
  second.ReleaseAll();
  EXPECT_EQ(::stat(path_.c_str(), &st), 0) << "the file is never deleted";
}

TEST_F(LockFilesTest, AnotherHolderMeansSixRetriesThenTheQuestion) {
  masters::testing::LockHolder holder(path_);
  ASSERT_TRUE(holder.holding());
  JobLocks locks(clock_);
  int asked = 0;
  EXPECT_EQ(locks.Take(path_, [&] { return ++asked < 0; }), JobLocks::Outcome::given_up);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(clock_.pauses, std::vector<std::chrono::milliseconds>(6, std::chrono::milliseconds(30)));
  EXPECT_EQ(locks.held(), 0u);
}

TEST_F(LockFilesTest, OkWaitsOnAndAsksAgainAfterSixMore) {
  masters::testing::LockHolder holder(path_);
  ASSERT_TRUE(holder.holding());
  // The holder lets go during the third pause after the second question.
  clock_.on_pause = [&](int count) {
    if (count == 15) holder.Release();
  };
  JobLocks locks(clock_);
  int asked = 0;
  EXPECT_EQ(locks.Take(path_, [&] { return ++asked > 0; }), JobLocks::Outcome::taken);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(clock_.pauses.size(), 15u);
  EXPECT_EQ(locks.held(), 1u);
}

TEST_F(LockFilesTest, AFileThatCannotBeOpenedIsNoConflict) {
  JobLocks locks(clock_);
  int asked = 0;
  EXPECT_EQ(locks.Take(Exe("missing/tax006.lck"), [&] { return ++asked > 0; }), JobLocks::Outcome::failed);
  EXPECT_EQ(locks.error(), ENOENT);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(clock_.pauses.empty());
}

int g_closed[4];
int g_closes = 0;

TEST_F(LockFilesTest, TheLastTakenIsReleasedFirst) {
  JobLocks locks(clock_);
  ASSERT_EQ(locks.Take(Exe("tax006.lck"), [] { return false; }), JobLocks::Outcome::taken);
  ASSERT_EQ(locks.Take(Exe("tax008.lck"), [] { return false; }), JobLocks::Outcome::taken);
  platform::OsOverride restore;
  g_closes = 0;
  platform::os().close = [](int fd) {
    char link[64], target[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    if (readlink(link, target, sizeof target - 1) > 0 && std::string(target).find("tax008") != std::string::npos)
      g_closed[g_closes++] = 8;
    else
      g_closed[g_closes++] = 6;
    return ::close(fd);
  };
  locks.ReleaseAll();
  ASSERT_EQ(g_closes, 2);
  EXPECT_EQ(g_closed[0], 8);
  EXPECT_EQ(g_closed[1], 6);
}

}  // namespace
}  // namespace job_kit
