// Whole and filtered file copies, their results and the target removed after a failure; drive
// roots, free bytes, the current drive and attributes.
#include "foundation/base/file_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "foundation/base/drive_info.h"
#include "platform/os.h"
#include "scratch_files.h"

namespace foundation {
namespace {

// Runs whole-file copies, filtered copies and drive functions on real files in a scratch
// directory, checking both the returned code and what is left on disk. FileCopy pushes content
// through a tiny buffer and provokes failures by swapping entries of platform::os() while an
// OsOverride is in scope. Drives maps the letter Q to a scratch subdirectory through an
// environment variable, then puts the environment and the working directory back. A last test
// checks upper-casing, which needs no files.
class FileCopy : public testing::Test {
 protected:
  std::string name(const std::string& file) const { return scratch_.path(file); }
  bool exists(const std::string& file) const { return access(name(file).c_str(), F_OK) == 0; }

  ScratchFiles scratch_;
  char buffer_[7] = {};
};

TEST_F(FileCopy, CopiesThroughASmallBuffer) {
  std::string content;
  for (int i = 0; i < 100; ++i) content += "line " + std::to_string(i) + "\r\n";
  scratch_.write("source.txt", content);
  EXPECT_EQ(fio_copy(name("source.txt").c_str(), name("target.txt").c_str(), buffer_, sizeof buffer_), 0);
  EXPECT_EQ(scratch_.read("target.txt"), content);
  // An empty source is a success: the copy gives 0, not the code of a failed read.
  scratch_.write("empty.txt", "");
  EXPECT_EQ(fio_copy(name("empty.txt").c_str(), name("copy.txt").c_str(), buffer_, sizeof buffer_), 0);
  EXPECT_EQ(scratch_.read("copy.txt"), "");
}

TEST_F(FileCopy, FailuresAndTheTargetLeftBehind) {
  scratch_.write("source.txt", std::string(100, 'x'));
  EXPECT_EQ(fio_copy(name("missing.txt").c_str(), name("target.txt").c_str(), buffer_, sizeof buffer_), -1);
  EXPECT_FALSE(exists("target.txt"));
  // The source exists but the target's directory does not, so the code is -2 rather than the -1 of
  // a missing source.
  EXPECT_EQ(fio_copy(name("source.txt").c_str(), name("no/such/dir.txt").c_str(), buffer_, sizeof buffer_), -2);

  {
    platform::OsOverride saved;
    platform::os().write = [](int, const void*, size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    EXPECT_EQ(fio_copy(name("source.txt").c_str(), name("target.txt").c_str(), buffer_, sizeof buffer_), -4);
  }
  EXPECT_FALSE(exists("target.txt")) << "a failed copy deletes its target";
  {
    // The failing write from the block above must be gone by now; were it still in place, this
    // copy would stop with -4 before the read error could show.
    platform::OsOverride saved;
    // Static, so that the lambda can count without a capture; the separate reset keeps a repeated
    // run of the test from starting at the old count.
    static int reads = 0;
    reads = 0;
    platform::os().read = [](int fd, void* b, size_t n) -> ssize_t {
      // Three reads of at most 7 bytes deliver no more than 21 of the 100 bytes, so the error
      // arrives in the middle of the copy.
      if (++reads > 3) {
        errno = EIO;
        return -1;
      }
      return ::read(fd, b, n);
    };
    EXPECT_EQ(fio_copy(name("source.txt").c_str(), name("target.txt").c_str(), buffer_, sizeof buffer_), -3);
  }
  EXPECT_FALSE(exists("target.txt"));
}

TEST_F(FileCopy, FilteredCopyKeepsWholeRecordsTheFilterTakes) {
  scratch_.write("records.dat", "A1B2A3C4A5x");  // five records of 2 bytes and a short one
  // The filter gets a pointer to each 2-byte record and a nonzero answer keeps it: A1, A3 and A5
  // pass, B2 and C4 do not. The trailing x never fills a record, so it is dropped without turning
  // the result into an error.
  int result = fio_copy_filtered(name("records.dat").c_str(), name("kept.dat").c_str(), buffer_, 2,
                                 [](const void* record) { return *static_cast<const char*>(record) == 'A' ? 1 : 0; });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(scratch_.read("kept.dat"), "A1A3A5");
  EXPECT_EQ(fio_copy_filtered(name("none.dat").c_str(), name("kept.dat").c_str(), buffer_, 2,
                              [](const void*) { return 1; }),
            -1);
}

class Drives : public testing::Test {
 protected:
  Drives() {
    char cwd[PATH_MAX];
    saved_cwd_ = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
    mkdir(scratch_.path("q").c_str(), 0755);
    setenv("KESMOOR_DRIVE_Q", scratch_.path("q").c_str(), 1);
  }
  // The working directory is process-wide, so it is put back here. This body runs before scratch_
  // is destroyed, so the process is already out of the scratch directory by then.
  ~Drives() override {
    unsetenv("KESMOOR_DRIVE_Q");
    if (chdir(saved_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << saved_cwd_;
  }
  ScratchFiles scratch_;
  std::string saved_cwd_;
};

TEST_F(Drives, FreeBytesAreA64BitFigureAsDfReportsThem) {
  uint64_t bytes = 0;
  ASSERT_EQ(fio_free_bytes('Q', &bytes), 0u);
  // With --output=avail df prints a heading and then the figure, and tail keeps the figure; -B1
  // asks for bytes.
  std::string command = "df -B1 --output=avail '" + scratch_.path("q") + "' | tail -1";
  FILE* df = popen(command.c_str(), "r");
  ASSERT_NE(df, nullptr);
  unsigned long long reported = 0;
  ASSERT_EQ(fscanf(df, "%llu", &reported), 1);
  pclose(df);
  const uint64_t slack = 256ull << 20;  // other programs write meanwhile
  // The smaller value is taken from the larger because an unsigned difference below zero would
  // wrap to a huge number.
  EXPECT_LT(bytes > reported ? bytes - reported : reported - bytes, slack) << bytes << " vs " << reported;
  // The check needs a disk with enough room: 5 GiB less the 256 MiB of slack is still above the 4
  // GiB limit of 32 bits.
  if (reported > (5ull << 30)) {
    EXPECT_GT(bytes, 0xFFFFFFFFull) << "not cut to 32 bits";
  }
  EXPECT_NE(fio_free_bytes('?', &bytes), 0u);
  setenv("KESMOOR_DRIVE_R", scratch_.path("missing").c_str(), 1);
  EXPECT_EQ(fio_free_bytes('R', &bytes), 2u) << "ERROR_FILE_NOT_FOUND, as errno ENOENT maps";
  unsetenv("KESMOOR_DRIVE_R");
}

TEST_F(Drives, CurrentDriveFollowsItsRoot) {
  // The lower-case letter is accepted, and the drive is reported back in upper case.
  ASSERT_EQ(fio_set_current_drive('q'), 0u);
  char drive = 0;
  ASSERT_EQ(fio_get_current_drive(&drive), 0u);
  EXPECT_EQ(drive, 'Q');
  uint64_t bytes = 0;
  EXPECT_EQ(fio_free_bytes(0, &bytes), 0u) << "drive 0 is the current one";
  setenv("KESMOOR_DRIVE_R", scratch_.path("missing").c_str(), 1);
  EXPECT_NE(fio_set_current_drive('R'), 0u);
  unsetenv("KESMOOR_DRIVE_R");
}

TEST_F(Drives, ReadOnlyAttributeTakesWritePermissionAway) {
  scratch_.write("q/file.txt", "x");
  std::string file = scratch_.path("q/file.txt");
  // Starting from 0664 shows that the two attributes are not inverses: read-only clears every
  // write bit, giving 0444, and normal returns only the owner's, giving 0644.
  chmod(file.c_str(), 0664);
  struct stat st {};
  ASSERT_EQ(fio_set_attributes("Q:\\file.txt", kAttributeReadOnly), 0u);
  stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  ASSERT_EQ(fio_set_attributes("Q:\\file.txt", kAttributeNormal), 0u);
  stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(fio_set_attributes("Q:\\none.txt", 0), 2u) << "ERROR_FILE_NOT_FOUND";
}

TEST(UpperChar, OnlyLettersAToZChange) {
  EXPECT_EQ(txt_upper_char('a'), 'A');
  EXPECT_EQ(txt_upper_char('z'), 'Z');
  EXPECT_EQ(txt_upper_char('Q'), 'Q');
  EXPECT_EQ(txt_upper_char('1'), '1');
  // '{' comes right after 'z' in ASCII and catches a range check that is one too wide; 0xE9 is
  // negative where char is signed.
  EXPECT_EQ(txt_upper_char('{'), '{');
  EXPECT_EQ(txt_upper_char(static_cast<char>(0xE9)), static_cast<char>(0xE9));
}

}  // namespace
}  // namespace foundation
