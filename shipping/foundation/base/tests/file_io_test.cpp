// The file layer: opening and creating, transfers and positions, line reading over every line
// end, the Ctrl-Z helpers, removing bytes, share modes between handles, and failures of the
// system calls underneath.
#include "foundation/base/file_io.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/os.h"
#include "scratch_files.h"

namespace foundation {
namespace {

// Exercises the handle-based file functions on scratch files, mostly by comparing the file's
// content after the handle is closed. The fixture supplies an open that reports failure and a
// helper that reads a whole text line by line. Most calls answer 1 for success and 0 for failure,
// with errno checked where the cause matters. Share modes are state kept between calls, so the
// fixture resets them after each test. Failing, short and interrupted system calls are simulated
// through platform::os().
class FileIo : public ::testing::Test {
 protected:
  // A share mode stays in force for later opens, so one left behind by a test would make opens in
  // the next one fail.
  void TearDown() override { fio_share_all(); }

  int open(const std::string& name, int mode) {
    int handle = -1;
    EXPECT_EQ(fio_open(files_.path(name).c_str(), mode, &handle), 1) << name;
    return handle;
  }
  // Reading stops at the first result other than 1. End of file, a read error and an overlong line
  // therefore look alike here: the list just ends. The buffer has one byte more than the size
  // passed on.
  std::vector<std::string> lines(const std::string& content, size_t size) {
    files_.write("lines", content);
    int handle = open("lines", 0);
    std::vector<std::string> read;
    std::vector<char> buffer(size + 1);
    while (fio_read_line(handle, buffer.data(), size) == 1) read.emplace_back(buffer.data());
    fio_close(handle);
    return read;
  }

  ScratchFiles files_;
};

TEST_F(FileIo, OpenNeedsAnExistingFileAndCreateEmptiesOne) {
  int handle = -1;
  EXPECT_EQ(fio_open(files_.path("missing").c_str(), 0, &handle), 0);
  EXPECT_EQ(errno, ENOENT);
  files_.write("data", "old content");
  ASSERT_EQ(fio_create(files_.path("data").c_str(), &handle), 1);
  size_t done = 0;
  EXPECT_EQ(fio_write(handle, "new", 3, &done), 1);
  EXPECT_EQ(done, 3u);
  fio_close(handle);
  EXPECT_EQ(files_.read("data"), "new");
  // Opening or creating makes the missing file but leaves an existing one alone, so "data" still
  // holds "new" afterwards, unlike with fio_create.
  ASSERT_EQ(fio_open_or_create(files_.path("fresh").c_str(), &handle), 1);
  fio_close(handle);
  ASSERT_EQ(fio_open_or_create(files_.path("data").c_str(), &handle), 1);
  fio_close(handle);
  EXPECT_EQ(files_.read("data"), "new");
}

TEST_F(FileIo, ModesGiveTheirAccess) {
  files_.write("data", "abc");
  char byte;
  size_t done;
  int reader = open("data", 0);
  EXPECT_EQ(fio_write(reader, "x", 1, &done), 0);
  EXPECT_EQ(fio_read(reader, &byte, 1, &done), 1);
  fio_close(reader);
  int writer = open("data", 1);
  // Opening for writing does not empty the file: one byte goes over the first, turning "abc" into
  // "xbc".
  EXPECT_EQ(fio_write(writer, "x", 1, &done), 1);
  fio_close(writer);
  // A mode outside the known ones still opens the file, but the handle cannot read.
  int none = open("data", 7);
  EXPECT_EQ(fio_read(none, &byte, 1, &done), 0);
  fio_close(none);
  EXPECT_EQ(files_.read("data"), "xbc");
}

TEST_F(FileIo, PositionsAndSizes) {
  files_.write("data", "0123456789");
  int handle = open("data", 2);
  int64_t at = -1;
  // Method 0 counts from the start, 1 from the current position and 2 from the end: 4, then 4 + 2
  // = 6, then 10 - 3 = 7.
  EXPECT_EQ(fio_seek(handle, 4, 0, &at), 1);
  EXPECT_EQ(at, 4);
  EXPECT_EQ(fio_seek(handle, 2, 1, &at), 1);
  EXPECT_EQ(at, 6);
  EXPECT_EQ(fio_seek(handle, -3, 2, &at), 1);
  EXPECT_EQ(at, 7);
  EXPECT_EQ(fio_seek(handle, -1, 9, &at), 1);  // any other method: from the current position
  EXPECT_EQ(at, 6);
  EXPECT_EQ(fio_seek(handle, -100, 0, &at), 0);
  int64_t size = 0;
  EXPECT_EQ(fio_size(handle, &size), 1);
  EXPECT_EQ(size, 10);
  // The last successful seek stopped at 6, yet the position is now 10: asking for the size leaves
  // it at the end, so a caller must seek before reading on.
  EXPECT_EQ(fio_tell(handle, &at), 1);
  EXPECT_EQ(at, 10);
  EXPECT_EQ(fio_rewind(handle), 1);
  char text[4] = {};
  size_t done = 0;
  EXPECT_EQ(fio_read(handle, text, 3, &done), 1);
  EXPECT_STREQ(text, "012");
  // The cut falls at the current position, 3, leaving "012"; the truncation to 1 then leaves "0"
  // and moves the position there.
  EXPECT_EQ(fio_set_end(handle), 1);
  EXPECT_EQ(fio_truncate(handle, 1), 1);
  EXPECT_EQ(fio_tell(handle, &at), 1);
  EXPECT_EQ(at, 1);
  // Reading at the end of the file is a success with 0 bytes, so callers must look at the count
  // and not only at the result.
  EXPECT_EQ(fio_read(handle, text, 3, &done), 1);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(fio_flush(handle), 1);
  EXPECT_EQ(fio_close(handle), 1);
  EXPECT_EQ(files_.read("data"), "0");
}

TEST_F(FileIo, ReadLineOverEveryLineEnd) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(lines("one\r\ntwo\r\n", 80), (Lines{"one", "two"}));
  EXPECT_EQ(lines("one\ntwo\n", 80), (Lines{"one", "two"}));
  EXPECT_EQ(lines("one\rtwo\rthree", 80), (Lines{"one", "two", "three"}));
  EXPECT_EQ(lines("one\r\n\r\nthree", 80), (Lines{"one", "", "three"}));
  EXPECT_EQ(lines("last line without end", 80), (Lines{"last line without end"}));
  // A closing Ctrl-Z is not part of the line, and a file holding nothing else has no lines at all.
  EXPECT_EQ(lines("text\x1a", 80), (Lines{"text"}));
  EXPECT_EQ(lines("\x1a", 80), Lines{});
  EXPECT_EQ(lines("", 80), Lines{});
}

TEST_F(FileIo, ReadLineWithTheLineEndAtTheBufferBoundary) {
  using Lines = std::vector<std::string>;
  // The carriage return is the fourth and last byte that fits. The line feed behind it must still
  // be swallowed, or an empty line would appear between the two.
  EXPECT_EQ(lines("abc\r\nxyz", 4), (Lines{"abc", "xyz"}));
  // Here the byte after the full buffer belongs to the next line and must not be lost.
  EXPECT_EQ(lines("abc\rxyz", 4), (Lines{"abc", "xyz"}));
}

TEST_F(FileIo, LineLongerThanTheBufferGivesZero) {
  // No line end turns up within the first four bytes, so the call gives 0 and no partial line is
  // returned.
  EXPECT_EQ(lines("abcdefgh\r\n", 4), std::vector<std::string>{});
}

TEST_F(FileIo, AppendOverwritesTheEofMark) {
  files_.write("log", "first\x1a");
  EXPECT_EQ(fio_append_text(files_.path("log").c_str(), "second"), 1);
  EXPECT_EQ(files_.read("log"), "firstsecond");
  EXPECT_EQ(fio_append_text(files_.path("new").c_str(), "created"), 1);
  EXPECT_EQ(files_.read("new"), "created");
}

TEST_F(FileIo, EofMarks) {
  files_.write("empty", "");
  // A result of 0 also covers having nothing to do: an empty file gets no mark, and a text that
  // already ends in one gets no second.
  EXPECT_EQ(fio_add_eof_mark(files_.path("empty").c_str()), 0);
  EXPECT_EQ(files_.read("empty"), "");
  files_.write("text", "abc");
  EXPECT_EQ(fio_add_eof_mark(files_.path("text").c_str()), 1);
  EXPECT_EQ(fio_add_eof_mark(files_.path("text").c_str()), 0);
  EXPECT_EQ(files_.read("text"), "abc\x1a");
  EXPECT_EQ(fio_strip_eof_mark(files_.path("text").c_str()), 1);
  EXPECT_EQ(fio_strip_eof_mark(files_.path("text").c_str()), 0);
  EXPECT_EQ(files_.read("text"), "abc");
  EXPECT_EQ(fio_strip_eof_mark(files_.path("missing").c_str()), 0);
}

TEST_F(FileIo, RemoveBytes) {
  // end is the offset just past the removed range and length counts back from it. With end 5 and
  // length 2 bytes 3 and 4 go, and the remaining "56789" moves down through a work buffer of 3.
  struct Case {
    int64_t end, length;
    size_t work;
    int result;
    const char* content;
  };
  const Case cases[] = {
      {5, 2, 3, 1, "01256789"},    // the rest moves down in pieces of the work buffer
      {10, 3, 4, 1, "0123456"},    // the last bytes: only a cut
      {3, 3, 100, 1, "3456789"},
      {2, 3, 4, 0, "0123456789"},  // more than there is before the end
      {11, 1, 4, 0, "0123456789"},  // beyond the end of the file
      {5, 2, 0, 0, "0123456789"},  // no work buffer
  };
  for (const Case& c : cases) {
    files_.write("data", "0123456789");
    int handle = open("data", 2);
    // The extra byte keeps the pointer valid when the work size is 0, so that case tests the size
    // and not a null buffer.
    std::vector<char> work(c.work + 1);
    EXPECT_EQ(fio_remove_bytes(0, handle, work.data(), c.work, c.end, c.length), c.result) << c.end << "/" << c.length;
    fio_close(handle);
    EXPECT_EQ(files_.read("data"), c.content) << c.end << "/" << c.length;
  }
  files_.write("data", "0123456789");
  int handle = open("data", 2);
  char work[4];
  // With a nonzero first argument the call reports success and leaves the file as it was.
  EXPECT_EQ(fio_remove_bytes(1, handle, work, sizeof work, 5, 2), 1);
  fio_close(handle);
  EXPECT_EQ(files_.read("data"), "0123456789");
}

TEST_F(FileIo, ShareModesRefuseConflictingOpens) {
  files_.write("shared", "x");
  const std::string name = files_.path("shared");
  int first = -1, second = -1;

  fio_set_share_mode(0);  // others may read only
  ASSERT_EQ(fio_open(name.c_str(), 0, &first), 1);
  // The share mode belongs to the handle opened under it. Relaxing it now affects later opens
  // only, so the first handle still keeps writers out.
  fio_share_all();
  EXPECT_EQ(fio_open(name.c_str(), 0, &second), 1);
  fio_close(second);
  EXPECT_EQ(fio_open(name.c_str(), 2, &second), 0);
  EXPECT_EQ(errno, EBUSY);
  // The refusal must come before the file is emptied, which the later check for "x" confirms.
  EXPECT_EQ(fio_create(name.c_str(), &second), 0);
  fio_close(first);
  EXPECT_EQ(files_.read("shared"), "x");
  ASSERT_EQ(fio_open(name.c_str(), 2, &second), 1);

  fio_set_share_mode(7);  // no sharing: refused while another handle is open
  // The check works in both directions: the newcomer's own mode forbids the handle that is already
  // open, although that one was opened with sharing allowed.
  EXPECT_EQ(fio_open(name.c_str(), 0, &first), 0);
  fio_close(second);
  ASSERT_EQ(fio_open(name.c_str(), 0, &first), 1);
  fio_share_all();
  EXPECT_EQ(fio_open(name.c_str(), 0, &second), 0);
  fio_close(first);

  fio_set_share_mode(1);  // others may write only
  ASSERT_EQ(fio_open(name.c_str(), 1, &first), 1);
  fio_share_all();
  EXPECT_EQ(fio_open(name.c_str(), 0, &second), 0);
  ASSERT_EQ(fio_open(name.c_str(), 1, &second), 1);
  fio_close(second);
  fio_close(first);
}

TEST_F(FileIo, FailingSystemCallsGiveZero) {
  files_.write("data", "0123456789");
  int handle = open("data", 2);
  {
    platform::OsOverride restore;
    platform::os().write = [](int, const void*, size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    // Starting at 9 shows that a failed write sets the count to 0 instead of leaving it untouched.
    size_t done = 9;
    EXPECT_EQ(fio_write(handle, "abc", 3, &done), 0);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(errno, ENOSPC);
    // Removing bytes writes through pwrite, so it needs its own failing replacement. The error
    // strikes before the file is cut, and all ten digits survive.
    platform::os().pwrite = [](int, const void*, size_t, off_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
    char work[4];
    EXPECT_EQ(fio_remove_bytes(0, handle, work, sizeof work, 5, 2), 0);
    EXPECT_EQ(fio_add_eof_mark(files_.path("data").c_str()), 0);
    platform::os().fsync = [](int) {
      errno = EIO;
      return -1;
    };
    EXPECT_EQ(fio_flush(handle), 0);
  }
  {
    platform::OsOverride restore;
    platform::os().read = [](int, void*, size_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
    char line[16];
    EXPECT_EQ(fio_read_line(handle, line, 8), 0);
  }
  fio_close(handle);
  EXPECT_EQ(files_.read("data"), "0123456789");
}

TEST_F(FileIo, ShortWritesAndInterruptsAreContinued) {
  int handle = -1;
  ASSERT_EQ(fio_create(files_.path("data").c_str(), &handle), 1);
  {
    platform::OsOverride restore;
    static int calls;
    calls = 0;
    platform::os().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
      // Every other call is interrupted and the rest take at most 2 bytes, so the 7 bytes go out
      // as 2, 2, 2 and 1 over eight calls.
      if (calls++ % 2 == 0) {
        errno = EINTR;
        return -1;
      }
      return ::write(fd, bytes, n < 2 ? n : 2);
    };
    size_t done = 0;
    EXPECT_EQ(fio_write(handle, "abcdefg", 7, &done), 1);
    EXPECT_EQ(done, 7u);
  }
  fio_close(handle);
  EXPECT_EQ(files_.read("data"), "abcdefg");
}

TEST_F(FileIo, WindowsNamesReachTheFiles) {
  setenv("KESMOOR_DRIVE_Q", files_.dir().c_str(), 1);
  // The ".." is not folded away beforehand: "sub" would have to exist for the system to step back
  // out of it.
  EXPECT_EQ(fio_append_text("q:\\sub\\..\\note.txt", "via drive"), 0);  // no such directory
  EXPECT_EQ(fio_append_text("Q:\\note.txt", "via drive"), 1);
  EXPECT_EQ(files_.read("note.txt"), "via drive");
  unsetenv("KESMOOR_DRIVE_Q");
}

TEST(HandleCount, AlwaysSucceeds) {
  // Small, huge and negative counts all give 1, so the result says nothing about a real limit.
  EXPECT_EQ(sys_set_handle_count(20), 1);
  EXPECT_EQ(sys_set_handle_count(1 << 30), 1);
  EXPECT_EQ(sys_set_handle_count(-1), 1);
}

}  // namespace
}  // namespace foundation
