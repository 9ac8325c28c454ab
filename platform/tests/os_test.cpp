// The exact-length loops keep going through short transfers and EINTR, and report end of file.
#include "platform/os.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Runs the exact-length read and write helpers on a temporary file while entries of the
// system-call table are swapped for partial or failing ones. The table outlives a test, so a test
// that changes it first creates an OsOverride, which puts the real calls back at the end of its
// scope. TempFile closes and unlinks its file in the destructor.
class TempFile {
 public:
  TempFile() {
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

int g_calls = 0;

// Writes at most 3 bytes per call and fails every other call with EINTR.
ssize_t choppy_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  if (g_calls++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::pwrite(fd, buf, n < 3 ? n : 3, offset);
}

TEST(OsTable, ShortWritesAndInterruptsStillWriteEverything) {
  TempFile file;
  platform::OsOverride restore;
  // Starting from 0 makes the first call fail. The 23 bytes then need 8 writes of at most 3, each
  // after one EINTR, so 16 calls.
  g_calls = 0;
  platform::os().pwrite = choppy_pwrite;
  const std::string text = "exactly this many bytes";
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
  EXPECT_FALSE(platform::pread_all(file.fd(), buf, sizeof buf, 0));
  // An errno of 0 is how a caller tells end of file from a failed read.
  EXPECT_EQ(errno, 0);
}

TEST(OsTable, FailureKeepsErrno) {
  TempFile file;
  platform::OsOverride restore;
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
    platform::OsOverride restore;
    platform::os().fsync = [](int) { return -1; };
  }
  EXPECT_EQ(platform::os().fsync, real);
}

}  // namespace
