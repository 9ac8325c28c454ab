// Share-mode marks as OFD locks: they belong to the open file description, so they follow the
// handle and vanish when it is closed, also in a process that dies.
#include "file_share.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>

#include "platform/os.h"

namespace foundation {
namespace {

constexpr off_t kMarkBase = INT64_MAX - 8;
enum Mark : off_t { kHoldsRead = 0, kHoldsWrite = 1, kDeniesRead = 2, kDeniesWrite = 3 };

struct flock mark_lock(short type, Mark mark) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kMarkBase + mark;
  lock.l_len = 1;
  return lock;
}

// Whether another handle holds the mark.
bool marked_elsewhere(int fd, Mark mark) {
  struct flock lock = mark_lock(F_WRLCK, mark);
  return platform::os().lock(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool set_mark(int fd, Mark mark) {
  struct flock lock = mark_lock(F_RDLCK, mark);
  return platform::os().lock(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

bool share_acquire(int fd, bool read, bool write, int share) {
  bool deny_read = (share & kShareRead) == 0;
  bool deny_write = (share & kShareWrite) == 0;
  if ((read && marked_elsewhere(fd, kDeniesRead)) || (write && marked_elsewhere(fd, kDeniesWrite)) ||
      (deny_read && marked_elsewhere(fd, kHoldsRead)) || (deny_write && marked_elsewhere(fd, kHoldsWrite))) {
    errno = EBUSY;
    return false;
  }
  // A handle without read access cannot hold marks; it is only checked.
  int flags = fcntl(fd, F_GETFL);
  if ((flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_WRONLY) return true;
  bool marked = (!read || set_mark(fd, kHoldsRead)) && (!write || set_mark(fd, kHoldsWrite)) &&
                (!deny_read || set_mark(fd, kDeniesRead)) && (!deny_write || set_mark(fd, kDeniesWrite));
  if (!marked) errno = EBUSY;
  return marked;
}

}  // namespace foundation
