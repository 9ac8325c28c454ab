// Exclusive and shared opens between processes, through the OS call table.
#include "file_lock.h"

#include <cerrno>

#include "btrieve/btrieve.h"
#include "platform/os.h"

namespace btrieve {
namespace {

// Ties the lock to one descriptor: acquire stores it only once the lock is granted, and closing it
// in release gives the lock up.
constexpr off_t kLockByte = off_t{1} << 62;

}  // namespace

FileLock::~FileLock() { release(); }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FileLock::release() {
  if (fd_ >= 0) platform::os().close(fd_);
  fd_ = -1;
}

int16_t FileLock::acquire(const std::string& path, bool exclusive) {
  // A lock already held is dropped first, even if the new open then fails.
  release();
  int fd = platform::os().open(path.c_str(), O_RDWR, 0);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return kFileNotFound;
    if (errno == EACCES || errno == EPERM || errno == EROFS) return kAccessDenied;
    return kIoError;
  }
  // The zeroing matters for l_pid, which F_OFD_SETLK requires to be 0.
  struct flock lock {};
  lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockByte;
  lock.l_len = 1;
  if (platform::os().lock(fd, F_OFD_SETLK, &lock) != 0) {
    // Saved first, because close may overwrite errno.
    int error = errno;
    platform::os().close(fd);
    return (error == EAGAIN || error == EACCES) ? kFileInUse : kIoError;
  }
  fd_ = fd;
  return kOk;
}

}  // namespace btrieve
