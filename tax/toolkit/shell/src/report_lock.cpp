#include "shell/report_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os.h"

namespace shell {

ReportLock::Attempt ReportLock::TryTake(const std::string& path) {
  Release();
  const int fd = platform::os().open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error_ = errno;
    return Attempt::failed;
  }
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (platform::os().lock(fd, F_OFD_SETLK, &whole) != 0) {
    error_ = errno;
    platform::os().close(fd);
    return error_ == EACCES || error_ == EAGAIN ? Attempt::held_elsewhere : Attempt::failed;
  }
  fd_ = fd;
  error_ = 0;
  return Attempt::taken;
}

void ReportLock::Release() {
  if (fd_ < 0) return;
  platform::os().close(fd_);
  fd_ = -1;
}

}  // namespace shell
