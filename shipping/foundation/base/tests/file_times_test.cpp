// Last-write times in DOS form, read and set through the file's name.
#include "foundation/base/file_times.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "scratch_files.h"

namespace foundation {
namespace {

// Sets and reads a file's last-write time as packed DOS date and time words, and checks the stored
// value independently through stat. The remaining tests cover a round trip from an arbitrary time
// and the errno values returned for failures.
TEST(FileTimes, SetThenGet) {
  ScratchFiles files;
  files.write("data", "x");
  const uint16_t date = (1998 - 1980) << 9 | 2 << 5 | 5;  // 5 February 1998
  // Seconds are stored halved, 30 as 15, so only an even number comes back unchanged.
  const uint16_t time = 10 << 11 | 7 << 5 | 30 / 2;       // 10:07:30
  ASSERT_EQ(fio_set_time(files.path("data").c_str(), date, time), 0);
  uint16_t read_date = 0, read_time = 0;
  ASSERT_EQ(fio_get_time(files.path("data").c_str(), &read_date, &read_time), 0);
  EXPECT_EQ(read_date, date);
  EXPECT_EQ(read_time, time);

  struct stat info;
  ASSERT_EQ(stat(files.path("data").c_str(), &info), 0);
  tm local{};
  localtime_r(&info.st_mtime, &local);
  // The file's time is read back as local time; tm_year counts from 1900, so 1998 is 98.
  EXPECT_EQ(local.tm_year, 98);
  EXPECT_EQ(local.tm_hour, 10);
  EXPECT_EQ(local.tm_sec, 30);
}

TEST(FileTimes, GetThenSetLeavesTheTimeAsItWas) {
  ScratchFiles files;
  files.write("data", "x");
  uint16_t date = 0, time = 0;
  ASSERT_EQ(fio_get_time(files.path("data").c_str(), &date, &time), 0);
  // An odd second is lost in this step, so the comparison is made on DOS words and not on the
  // file's exact time.
  ASSERT_EQ(fio_set_time(files.path("data").c_str(), date, time), 0);
  uint16_t again_date = 0, again_time = 0;
  ASSERT_EQ(fio_get_time(files.path("data").c_str(), &again_date, &again_time), 0);
  EXPECT_EQ(again_date, date);
  EXPECT_EQ(again_time, time);
}

TEST(FileTimes, Failures) {
  ScratchFiles files;
  uint16_t date, time;
  EXPECT_EQ(fio_get_time(files.path("missing").c_str(), &date, &time), ENOENT);
  // 0x2445 is the valid date 5 February 1998, so the error can only come from the missing file.
  EXPECT_EQ(fio_set_time(files.path("missing").c_str(), 0x2445, 0), ENOENT);
  files.write("data", "x");
  // Month 13 fits the four-bit field but names no month.
  EXPECT_EQ(fio_set_time(files.path("data").c_str(), (1998 - 1980) << 9 | 13 << 5 | 1, 0), EINVAL);
  timespec old_times[2] = {{0, UTIME_OMIT}, {86400 * 365, 0}};  // 1971: no DOS form
  ASSERT_EQ(utimensat(AT_FDCWD, files.path("data").c_str(), old_times, 0), 0);
  EXPECT_EQ(fio_get_time(files.path("data").c_str(), &date, &time), EINVAL);
}

}  // namespace
}  // namespace foundation
