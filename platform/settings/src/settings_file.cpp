// Snapshot reads and locked, atomic read-modify-write of a settings file.
//
// The lock is an open-file-description lock on the file itself, so threads of one process exclude
// each other as processes do. Since a rename puts a new file in place, a writer that waited on the
// old one finds the path changed once it holds the lock, and starts again on the new file.
#include "settings_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/os.h"

namespace platform::settings_file {
namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) os().close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

int read_fd(int fd, std::string* content) {
  content->clear();
  char chunk[8192];
  while (true) {
    ssize_t got = os().read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    content->append(chunk, static_cast<size_t>(got));
  }
}

int lock_exclusive(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  while (os().lock(fd, F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// True when path still names the file open on fd (no writer renamed a new one over it).
bool still_current(const std::string& path, int fd) {
  Fd current(os().open(path.c_str(), O_RDONLY, 0));
  if (current.get() < 0) return false;
  struct stat held, named;
  if (os().fstat(fd, &held) != 0 || os().fstat(current.get(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string temporary_name(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".~" + std::to_string(getpid()) + "." + std::to_string(counter++);
}

int write_replacement(const std::string& path, const std::string& content, mode_t mode) {
  std::string temp = temporary_name(path);
  Fd fd(os().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode));
  if (fd.get() < 0) return errno;
  int error = 0;
  if (!write_all(fd.get(), content.data(), content.size())) {
    error = errno ? errno : EIO;
  } else if (os().fsync(fd.get()) != 0) {
    error = errno;
  }
  fd.reset();
  if (error == 0 && !rename_durably(temp.c_str(), path.c_str())) error = errno;
  if (error != 0) os().unlink(temp.c_str());
  return error;
}

}  // namespace

int read(const std::string& path, std::string* content) {
  Fd fd(os().open(path.c_str(), O_RDONLY, 0));
  if (fd.get() < 0) return errno;
  return read_fd(fd.get(), content);
}

int update(const std::string& path, const std::function<bool(std::string& content, bool exists)>& edit) {
  while (true) {
    bool created = false;
    Fd fd(os().open(path.c_str(), O_RDWR, 0));
    if (fd.get() < 0 && errno == ENOENT) {
      fd.reset(os().open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644));
      if (fd.get() < 0 && errno == EEXIST) continue;
      created = fd.get() >= 0;
    }
    if (fd.get() < 0) return errno;
    // A file made only to hold the lock goes again when nothing is written into it; only while it
    // is still the one at path and empty, so that no other writer's file is removed.
    auto discard_if_made = [&] {
      struct stat st;
      if (created && still_current(path, fd.get()) && os().fstat(fd.get(), &st) == 0 && st.st_size == 0) {
        os().unlink(path.c_str());
      }
    };
    if (int error = lock_exclusive(fd.get())) {
      discard_if_made();
      return error;
    }
    if (!still_current(path, fd.get())) continue;

    struct stat st;
    std::string content;
    int error = os().fstat(fd.get(), &st) != 0 ? errno : read_fd(fd.get(), &content);
    bool changed = error == 0 && edit(content, !created);
    if (changed) error = write_replacement(path, content, st.st_mode & 07777);
    if (!changed || error != 0) discard_if_made();
    return error;
  }
}

}  // namespace platform::settings_file
