// Named objects: their file names, and opening and closing them under the guard lock so that the
// last user removes the name.
#include "named_object.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/os.h"
#include "platform/winerror.h"

namespace platform::detail {
namespace {

constexpr const char* kObjectDirectory = "/dev/shm/";
constexpr off_t kGuardByte = 0;  // held exclusively while an object is opened or closed
constexpr off_t kUseByte = 1;    // held shared by every user

// Writes text with every byte outside [A-Za-z0-9_-] as %XX.
void append_encoded(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
}

long error_from_errno(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ELOOP: return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case ENOMEM:
    case EFBIG:
    case EDQUOT: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_HANDLE;
  }
}

// Sets (F_RDLCK, F_WRLCK) or clears (F_UNLCK) the lock on one byte; false with errno set.
bool lock_byte(int fd, int command, short type, off_t byte) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  while (os().lock(fd, command, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Whether path still names the file open on fd (the last user may have removed it meanwhile).
bool still_named(int fd, const std::string& path) {
  int again = os().open(path.c_str(), O_RDONLY | O_NOFOLLOW, 0);
  if (again < 0) return false;
  struct stat mine = {};
  struct stat named = {};
  bool same = os().fstat(fd, &mine) == 0 && os().fstat(again, &named) == 0 && mine.st_dev == named.st_dev &&
              mine.st_ino == named.st_ino;
  os().close(again);
  return same;
}

// Empties the file and gives it size zero bytes, reserved so that touching them cannot fail later.
bool reset_contents(int fd, size_t size) {
  if (os().ftruncate(fd, 0) != 0) return false;
  int failed = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (failed != 0) {
    errno = failed;
    return false;
  }
  return true;
}

}  // namespace

std::string shared_object_path(std::string_view kind, std::string_view name, long* error) {
  if (name.empty()) {
    *error = ERROR_INVALID_NAME;
    return {};
  }
  std::string file = "winobj-" + std::to_string(::geteuid());
  if (const char* space = std::getenv("OBJECT_NAMESPACE"); space && *space) {
    file += '-';
    append_encoded(file, space);
  }
  file += '.';
  file += kind;
  file += '.';
  append_encoded(file, name);
  if (file.size() > NAME_MAX) {
    *error = ERROR_FILENAME_EXCED_RANGE;
    return {};
  }
  *error = ERROR_SUCCESS;
  return kObjectDirectory + file;
}

std::shared_ptr<SharedObject> SharedObject::open(std::string_view kind, std::string_view name, size_t size, bool create,
                                                 long* error, const std::function<void(void* bytes)>& initialise) {
  if (create && size == 0) {
    *error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  std::string path = shared_object_path(kind, name, error);
  if (path.empty()) return nullptr;

  auto fail = [&](int fd, int failure, bool remove) -> std::shared_ptr<SharedObject> {
    if (remove) os().unlink(path.c_str());
    os().close(fd);
    *error = error_from_errno(failure);
    return nullptr;
  };
  while (true) {
    int fd = os().open(path.c_str(), O_RDWR | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
      *error = error_from_errno(errno);
      return nullptr;
    }
    struct stat st = {};
    if (os().fstat(fd, &st) != 0) return fail(fd, errno, false);
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return fail(fd, EACCES, false);
    if (!lock_byte(fd, F_OFD_SETLKW, F_WRLCK, kGuardByte)) return fail(fd, errno, false);
    if (!still_named(fd, path)) {
      os().close(fd);
      continue;
    }

    bool made = false;
    if (lock_byte(fd, F_OFD_SETLK, F_WRLCK, kUseByte)) {
      // No one uses it: new, or left behind by processes that ended.
      if (!create) return fail(fd, ENOENT, true);
      if (!reset_contents(fd, size)) return fail(fd, errno, true);
      made = true;
    } else {
      if (errno != EAGAIN && errno != EACCES) return fail(fd, errno, false);
      if (os().fstat(fd, &st) != 0) return fail(fd, errno, false);
      size = static_cast<size_t>(st.st_size);
      if (size == 0) return fail(fd, EBADF, false);
    }
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) return fail(fd, errno, made);
    if (made && initialise) initialise(data);
    if (!lock_byte(fd, F_OFD_SETLK, F_RDLCK, kUseByte)) {
      ::munmap(data, size);
      return fail(fd, errno, made);
    }
    lock_byte(fd, F_OFD_SETLK, F_UNLCK, kGuardByte);
    *error = made ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    return std::shared_ptr<SharedObject>(new SharedObject(fd, std::move(path), size, data));
  }
}

SharedObject::SharedObject(int fd, std::string path, size_t size, void* data)
    : opener_(::getpid()), fd_(fd), path_(std::move(path)), size_(size), data_(data) {}

SharedObject::~SharedObject() {
  ::munmap(data_, size_);
  if (::getpid() == opener_ && lock_byte(fd_, F_OFD_SETLKW, F_WRLCK, kGuardByte) &&
      lock_byte(fd_, F_OFD_SETLK, F_WRLCK, kUseByte)) {
    os().unlink(path_.c_str());
  }
  os().close(fd_);
}

}  // namespace platform::detail
