// The exact-length loops keep going through short transfers and EINTR, and report end of file.
#include "platform/os.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class TempFile {
 public:
  TempFile() {
    // mkstemp writes the chosen name over the X's, so this must be a writable array, and the path
    // is copied only afterwards.
    char name[] = "/tmp/os_test_XXXXXX";
    fd_ = mkstemp(name);
    path_ = name;
  }
  ~TempFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string path_;
};

// Shared by every call of choppy_pwrite. A test sets it to 0 first so that its very first write is
// an interrupted one.
int g_calls = 0;

// Writes at most 3 bytes per call and fails every other call with EINTR.
ssize_t choppy_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  // Calls 0, 2, 4 and so on fail and the odd ones write. The 23 bytes of the test's text need 8
  // writes of at most 3 bytes, each after an interrupt, so 16 calls in all.
  if (g_calls++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::pwrite(fd, buf, n < 3 ? n : 3, offset);
}

TEST(OsTable, ShortWritesAndInterruptsStillWriteEverything) {
  TempFile file;
  // Puts the table back when the scope ends, also when a failed ASSERT leaves the test early.
  platform::OsOverride restore;
  g_calls = 0;
  platform::os().pwrite = choppy_pwrite;
  const std::string text = "exactly this many bytes";
  // The start at 5 shows that the offset moves on with each piece: pieces written to a wrong place
  // would not read back as the same text.
  ASSERT_TRUE(platform::pwrite_all(file.fd(), text.data(), text.size(), 5));
  platform::os().pwrite = ::pwrite;

  std::string back(text.size(), '\0');
  ASSERT_TRUE(platform::pread_all(file.fd(), back.data(), back.size(), 5));
  EXPECT_EQ(back, text);
}

TEST(OsTable, ReadPastEndReportsEndOfFile) {
  TempFile file;
  ASSERT_TRUE(platform::write_all(file.fd(), "abc", 3));
  char buf[8];
  // Only 3 of the 8 bytes exist. The result is false as for a failure, and errno 0 is what tells
  // end of file from a real error.
  EXPECT_FALSE(platform::pread_all(file.fd(), buf, sizeof buf, 0));
  EXPECT_EQ(errno, 0);
}

TEST(OsTable, FailureKeepsErrno) {
  TempFile file;
  platform::OsOverride restore;
  // The return type is spelled out because -1 alone would make the lambda return int, which does
  // not convert to the table's function pointer.
  platform::os().pwrite = [](int, const void*, size_t, off_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FALSE(platform::pwrite_all(file.fd(), "x", 1, 0));
  EXPECT_EQ(errno, ENOSPC);
}

TEST(OsTable, OverrideRestoresTheRealCalls) {
  auto real = platform::os().fsync;
  {
    // The inner block ends the override before the comparison below.
    platform::OsOverride restore;
    platform::os().fsync = [](int) { return -1; };
  }
  EXPECT_EQ(platform::os().fsync, real);
}

// What the durable rename asked of the table, in order: "rename" and "sync <inode>" of a directory.
std::vector<std::string> g_steps;

int recording_rename(const char* from, const char* to) {
  g_steps.push_back("rename");
  return ::rename(from, to);
}

int recording_fsync(int fd) {
  struct stat st;
  // A descriptor does not carry its path, so the inode number identifies the directory. Syncs of
  // ordinary files are left out of the record.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) g_steps.push_back("sync " + std::to_string(st.st_ino));
  return ::fsync(fd);
}

class DurableRename : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/os_rename_XXXXXX";
    // A failed ASSERT in SetUp keeps the test body from running without its directory.
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    struct stat st;
    ASSERT_EQ(::stat(dir_.c_str(), &st), 0);
    dir_inode_ = std::to_string(st.st_ino);
    FILE* f = std::fopen((dir_ + "/a.part").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The record is global, so steps left by an earlier test would otherwise be compared too.
    g_steps.clear();
  }
  // Either name may exist, depending on how far the test got. Both are unlinked and a missing one
  // is ignored, since rmdir needs an empty directory.
  void TearDown() override {
    ::unlink((dir_ + "/a.part").c_str());
    ::unlink((dir_ + "/a").c_str());
    ::rmdir(dir_.c_str());
  }
  std::string dir_;
  std::string dir_inode_;
};

TEST_F(DurableRename, SyncsTheTargetDirectoryAfterTheRename) {
  platform::OsOverride restore;
  platform::os().rename = recording_rename;
  platform::os().fsync = recording_fsync;
  ASSERT_TRUE(platform::rename_durably((dir_ + "/a.part").c_str(), (dir_ + "/a").c_str()));
  // The order is the point: a sync made before the rename would not cover the new directory entry.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"rename", "sync " + dir_inode_}));
  EXPECT_EQ(::access((dir_ + "/a").c_str(), F_OK), 0);
}

TEST_F(DurableRename, FailuresOfEitherStepAreReported) {
  platform::OsOverride restore;
  platform::os().rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  EXPECT_FALSE(platform::rename_durably((dir_ + "/a.part").c_str(), (dir_ + "/a").c_str()));
  EXPECT_EQ(errno, EXDEV);

  // Now the real rename succeeds and only the sync fails. False therefore does not tell the caller
  // that the file still has its old name.
  platform::os().rename = ::rename;
  platform::os().fsync = [](int) {
    errno = EIO;
    return -1;
  };
  EXPECT_FALSE(platform::rename_durably((dir_ + "/a.part").c_str(), (dir_ + "/a").c_str()));
  EXPECT_EQ(errno, EIO);
}

TEST_F(DurableRename, BareNameSyncsTheCurrentDirectory) {
  platform::OsOverride restore;
  platform::os().fsync = recording_fsync;
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  // The result is kept and checked later, so that the working directory, which the whole process
  // shares, is put back first.
  const bool synced = platform::sync_directory_of("a.part");
  ASSERT_EQ(::chdir(cwd), 0);
  EXPECT_TRUE(synced);
  EXPECT_EQ(g_steps, std::vector<std::string>{"sync " + dir_inode_});
}


// The no-replace rename, with the flag and with the link and unlink that stand in where a file
// system refuses it: a free name is taken, a taken one is left as it was.
class NoReplaceRename : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/os_noreplace_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    write("from", "new");
    // With the parameter true the flagged rename fails with EINVAL, as on a file system that
    // refuses the flag, which forces the link and unlink path.
    if (GetParam()) {
      platform::os().rename_noreplace = [](const char*, const char*) {
        errno = EINVAL;
        return -1;
      };
    }
  }
  void TearDown() override {
    for (const char* file : {"from", "to"}) ::unlink((dir_ + "/" + file).c_str());
    ::rmdir(dir_.c_str());
  }
  void write(const char* file, const char* text) {
    FILE* f = std::fopen((dir_ + "/" + file).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
  }
  std::string read(const char* file) {
    FILE* f = std::fopen((dir_ + "/" + file).c_str(), "r");
    // Keeps a missing file apart from an empty one, which gives an empty string because the buffer
    // starts zeroed.
    if (f == nullptr) return "(none)";
    char text[16] = {};
    std::fgets(text, sizeof text, f);
    std::fclose(f);
    return text;
  }
  std::string path(const char* file) const { return dir_ + "/" + file; }

  // As a member it is made before SetUp changes the table and destroyed after TearDown, so the
  // override covers the whole test.
  platform::OsOverride restore_;
  std::string dir_;
};

TEST_P(NoReplaceRename, AFreeNameIsTaken) {
  ASSERT_EQ(platform::rename_no_replace(path("from").c_str(), path("to").c_str()), 0) << std::strerror(errno);
  EXPECT_EQ(read("to"), "new");
  EXPECT_EQ(read("from"), "(none)");
}

TEST_P(NoReplaceRename, ATakenNameIsNeverReplaced) {
  write("to", "old");
  EXPECT_EQ(platform::rename_no_replace(path("from").c_str(), path("to").c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read("to"), "old");
  EXPECT_EQ(read("from"), "new");
}

// Only the link and unlink have a second step to fail.
class LinkFallback : public NoReplaceRename {};

TEST_P(LinkFallback, AFailedUnlinkWithdrawsTheNewName) {
  platform::os().unlink = [](const char* path) {
    // Only the old name refuses to go. Removing the new name still reaches the real unlink, so the
    // withdrawal can work, and errno must still be that of the first failure.
    if (std::strstr(path, "/from") != nullptr) {
      errno = EACCES;
      return -1;
    }
    return ::unlink(path);
  };
  EXPECT_EQ(platform::rename_no_replace(path("from").c_str(), path("to").c_str()), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(read("to"), "(none)");
  EXPECT_EQ(read("from"), "new");
}

// Runs each NoReplaceRename test twice, with false named Flag and true named LinkAndUnlink.
INSTANTIATE_TEST_SUITE_P(FlagAndLink, NoReplaceRename, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LinkAndUnlink" : "Flag"; });
INSTANTIATE_TEST_SUITE_P(WithoutTheFlag, LinkFallback, ::testing::Values(true));

}  // namespace
