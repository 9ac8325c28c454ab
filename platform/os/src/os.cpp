// The real system calls behind os(), and the exact-length loops over them.
#include "platform/os.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
namespace {

int real_open(const char* path, int flags, mode_t mode) { return ::open(path, flags | O_CLOEXEC, mode); }
int real_lock(int fd, int cmd, struct flock* lock) { return ::fcntl(fd, cmd, lock); }
int real_rename_noreplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

OsCalls real_calls() {
  return OsCalls{real_open, ::close,    ::read,   ::write,  ::pread,  ::pwrite, ::fsync,
                 ::ftruncate, ::fstat,  ::rename, ::unlink, real_lock, ::send,  ::recv,
                 real_rename_noreplace, ::link,   ::recvmsg, ::stat};
}

// Runs one transfer step until n bytes are done; step returns what read/write would.
template <typename Step>
bool transfer_all(size_t n, Step step) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = step(done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) {
      errno = 0;
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

OsCalls& os() {
  static OsCalls table = real_calls();
  return table;
}

bool read_all(int fd, void* buf, size_t n) {
  auto* p = static_cast<char*>(buf);
  return transfer_all(n, [&](size_t done) { return os().read(fd, p + done, n - done); });
}

bool write_all(int fd, const void* buf, size_t n) {
  auto* p = static_cast<const char*>(buf);
  return transfer_all(n, [&](size_t done) { return os().write(fd, p + done, n - done); });
}

bool pread_all(int fd, void* buf, size_t n, off_t offset) {
  auto* p = static_cast<char*>(buf);
  return transfer_all(n, [&](size_t done) {
    return os().pread(fd, p + done, n - done, offset + static_cast<off_t>(done));
  });
}

bool pwrite_all(int fd, const void* buf, size_t n, off_t offset) {
  auto* p = static_cast<const char*>(buf);
  return transfer_all(n, [&](size_t done) {
    return os().pwrite(fd, p + done, n - done, offset + static_cast<off_t>(done));
  });
}

bool sync_directory_of(const char* path) {
  const std::string_view whole = path;
  const size_t slash = whole.find_last_of('/');
  const std::string directory(slash == std::string_view::npos ? "." : whole.substr(0, slash == 0 ? 1 : slash));
  const int fd = os().open(directory.c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return false;
  int error = 0;
  while (os().fsync(fd) != 0) {
    if (errno == EINTR) continue;
    error = errno;
    break;
  }
  os().close(fd);
  errno = error;
  return error == 0;
}

int rename_no_replace(const char* from, const char* to) {
  if (os().rename_noreplace(from, to) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  // A link fails with EEXIST as the flag would; the old name goes only once the new one stands.
  if (os().link(from, to) != 0) return -1;
  if (os().unlink(from) != 0) {
    const int error = errno;
    os().unlink(to);
    errno = error;
    return -1;
  }
  return 0;
}

bool rename_durably(const char* from, const char* to) {
  if (os().rename(from, to) != 0) return false;
  return sync_directory_of(to);
}

}  // namespace platform
