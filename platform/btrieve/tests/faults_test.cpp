// Failures of the record manager's own file calls, injected through the OS call table: each is
// refused with its status and leaves the files as they were.
#include <cerrno>
#include <fstream>

#include "btrieve_fixture.h"
#include "platform/os.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

// One key over the first four bytes, without kKeyDuplicates, so the fixture's record of twenty 'k'
// bytes has the key "kkkk".
std::vector<uint8_t> spec() { return create_spec(20, 512, 0, 1, {{1, 4, kKeyBinary}}); }

// EAGAIN is what fcntl reports when another process holds a conflicting lock, so the caller sees
// an ordinary refusal and not a broken call.
int refuse_lock(int, int, struct flock*) {
  errno = EAGAIN;
  return -1;
}
int deny_open(const char*, int, mode_t) {
  errno = EACCES;
  return -1;
}
int fail_rename(const char*, const char*) {
  errno = EIO;
  return -1;
}
int fail_fsync(int) {
  errno = EIO;
  return -1;
}
int fail_unlink(const char*) {
  errno = EPERM;
  return -1;
}

// Each test starts from a closed file that holds one record. That record is the witness: a count
// of 1 after a failure means the old contents survived.
class Faults : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    path_ = dir_.file("F.DAT");
    ASSERT_EQ(create_file(path_, spec()), kOk);
    OpenFile f;
    ASSERT_EQ(f.open(path_), kOk);
    ASSERT_EQ(f.write(kOpInsert, std::string(20, 'k')), kOk);
    ASSERT_EQ(f.close(), kOk);
  }
  // Returns -1 when the file does not open, so that a failed open cannot pass for an empty file.
  long count() {
    OpenFile f;
    if (f.open(path_) != kOk) return -1;
    long n = f.count();
    f.close();
    return n;
  }
  // The directory iterator gives names in no set order, so they are sorted before a test compares
  // them with a list.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir_.path())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string path_;
};

TEST_F(Faults, ARefusedLockIsAFileInUse) {
  {
    // The inner scope ends the override before count() runs; with the refusing lock still in
    // place, count() could not open the file.
    platform::OsOverride restore;
    platform::os().lock = refuse_lock;
    PositionBlock block;
    EXPECT_EQ(open_file(block, path_), kFileInUse);
  }
  EXPECT_EQ(count(), 1);
}

TEST_F(Faults, ADeniedOpenIsAccessDenied) {
  platform::OsOverride restore;
  platform::os().open = deny_open;
  PositionBlock block;
  EXPECT_EQ(open_file(block, path_), kAccessDenied);
}

TEST_F(Faults, CreateThatCannotFinishKeepsTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*inject)();
  };
  const Case cases[] = {
      {"rename", [] { platform::os().rename = fail_rename; }},
      {"unlink of the old journal", [] { platform::os().unlink = fail_unlink; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      platform::OsOverride restore;
      c.inject();
      EXPECT_EQ(create_file(path_, spec()), kCreateIoError);
    }
    // A replacement would hold no records, so 1 shows that the old file is still the one under
    // this name.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{".wbtrv32-step", "F.DAT"}));
  }
}

TEST_F(Faults, AnUnsyncedDirectoryIsReported) {
  platform::OsOverride restore;
  // Every fsync through the table fails here, so Create must return the error even though its
  // other file calls work.
  platform::os().fsync = fail_fsync;
  EXPECT_EQ(create_file(dir_.file("NEW.DAT"), spec()), kCreateIoError);
}

TEST_F(Faults, AnExclusiveOpenClearsAColdJournalOnly) {
  // SQLite names a rollback journal after its database with "-journal" added, so the engine's
  // connection takes this file for its own.
  const std::string journal = path_ + "-journal";
  std::ofstream(journal, std::ios::binary) << std::string(600, '\0');  // zeroed head: cold
  OpenFile f;
  ASSERT_EQ(f.open(path_), kOk);
  EXPECT_TRUE(std::filesystem::exists(journal));  // another process might share a normal open
  ASSERT_EQ(f.close(), kOk);
  // The same cold journal that outlived the normal open goes away here, because an exclusive open
  // has no sharers to consider.
  ASSERT_EQ(f.open(path_, kOpenExclusive), kOk);
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(f.count(), 1);
}

}  // namespace
}  // namespace btrieve_test
