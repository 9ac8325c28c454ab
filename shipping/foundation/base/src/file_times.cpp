// Last-write times as DOS dates and times. The file is opened for reading only, so that no
// other handle is denied any access.
#include "foundation/base/file_times.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "foundation/base/native_path.h"
#include "platform/os.h"

namespace foundation {
namespace {

constexpr int kDosEpochYear = 1980;
// The year field has 7 bits, so 1980 + 127 is the last year it can hold.
constexpr int kDosLastYear = 2107;

class ReadHandle {
 public:
  explicit ReadHandle(const char* name) : fd_(platform::os().open(native_path(name).c_str(), O_RDONLY, 0)) {}
  ~ReadHandle() {
    if (fd_ >= 0) platform::os().close(fd_);
  }
  // A copy would close the same descriptor a second time.
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

int fio_get_time(const char* name, uint16_t* dos_date, uint16_t* dos_time) {
  ReadHandle file(name);
  if (file.fd() < 0) return errno;
  struct stat info;
  if (platform::os().fstat(file.fd(), &info) != 0) return errno;
  tm local{};
  if (localtime_r(&info.st_mtim.tv_sec, &local) == nullptr) return errno;
  int year = local.tm_year + 1900;
  // Checked before either output is written. 15 March 2024, 13:45:30 packs 44, 3 and 15 into the
  // date 22639, and 13, 45 and 30 / 2 into the time 28079; an odd second is rounded down.
  if (year < kDosEpochYear || year > kDosLastYear) return EINVAL;
  *dos_date = static_cast<uint16_t>((year - kDosEpochYear) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  *dos_time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return 0;
}

int fio_set_time(const char* name, uint16_t dos_date, uint16_t dos_time) {
  ReadHandle file(name);
  if (file.fd() < 0) return errno;
  tm local{};
  local.tm_year = (dos_date >> 9) + kDosEpochYear - 1900;
  local.tm_mon = (dos_date >> 5 & 0x0F) - 1;
  local.tm_mday = dos_date & 0x1F;
  local.tm_hour = dos_time >> 11;
  local.tm_min = dos_time >> 5 & 0x3F;
  local.tm_sec = (dos_time & 0x1F) * 2;
  // -1 lets mktime work out whether daylight saving applies at that time.
  local.tm_isdst = -1;
  // mktime would turn such fields into some other date instead of failing, so they are refused
  // first: a date of 0 gives month -1.
  if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_hour > 23 || local.tm_min > 59 ||
      local.tm_sec > 59)
    return EINVAL;
  time_t when = mktime(&local);
  if (when == static_cast<time_t>(-1)) return EINVAL;
  // The first entry is the access time, which is left alone; the second sets the modification time
  // in whole seconds.
  const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return futimens(file.fd(), times) == 0 ? 0 : errno;
}

}  // namespace foundation
