// Appends under the first-bytes lock, over open file description locks so that two handles of
// one process exclude each other as two processes do.
#include "locked_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/os.h"
#include "taxdata/append_lock.h"
#include "taxdata/io_error.h"

namespace taxdata {
namespace {

// Appends one text record to a file shared by several writers, holding the lock from before the
// size is read until after the commit. append_locked notes the size under the lock, writes the
// disk form and syncs it, and cuts the file back to that size if the write fails. set_lock retries
// a busy lock, pausing through the replaceable g_wait.
void wait_one_second() { ::sleep(1); }

AppendLockWait g_wait = wait_one_second;

// F_WRLCK or F_UNLCK over the first n bytes, in up to kAppendLockAttempts attempts.
bool set_lock(int fd, short type, std::size_t n) {
  for (int attempt = 1;; ++attempt) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    // Each range starts at byte 0, so writers with different record sizes still exclude each
    // other.
    lock.l_start = 0;
    lock.l_len = static_cast<off_t>(n);
    if (platform::os().lock(fd, F_OFD_SETLK, &lock) == 0) return true;
    const bool busy = errno == EAGAIN || errno == EACCES || errno == EINTR;
    // There is no wait after the last attempt, and errno is left for the caller to record.
    if (!busy || attempt == kAppendLockAttempts) return false;
    g_wait();
  }
}

}  // namespace

// Null brings back the one-second sleep. The previous wait is returned so that the caller can
// restore it.
AppendLockWait set_append_lock_wait(AppendLockWait wait) {
  const AppendLockWait previous = g_wait;
  g_wait = wait ? wait : wait_one_second;
  return previous;
}

namespace detail {

void to_disk_form(const char* record, std::size_t n, char* out) {
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(record[i]);
    // The unsigned value keeps bytes from 0x80 up; as negative chars they would fall below 0x20
    // and turn into blanks.
    out[i] = c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
  }
  out[n - 1] = '\r';
  out[n] = '\n';
}

bool append_locked(int fd, const char* record, std::size_t n, const char* path, AppendKinds kinds) {
  constexpr const char* kSource = "taxiodb";
  if (!set_lock(fd, F_WRLCK, n)) {
    taxio_set_error(io_kind::lock, IoOp::locking, __LINE__, kSource, path, static_cast<std::uint32_t>(errno));
    return false;
  }
  bool ok = true;
  struct stat st;
  if (platform::os().fstat(fd, &st) != 0) {
    taxio_set_error(io_kind::position, IoOp::positioning, __LINE__, kSource, path, static_cast<std::uint32_t>(errno));
    ok = false;
  }
  if (ok) {
    std::vector<char> disk(n + 1);
    to_disk_form(record, n, disk.data());
    if (!platform::write_all(fd, disk.data(), disk.size())) {
      taxio_set_error(kinds.write, IoOp::writing, __LINE__, kSource, path, static_cast<std::uint32_t>(errno));
      platform::os().ftruncate(fd, st.st_size);  // no partial record stays behind
      ok = false;
    } else if (platform::os().fsync(fd) != 0) {
      taxio_set_error(kinds.commit, IoOp::closing, __LINE__, kSource, path, static_cast<std::uint32_t>(errno));
      ok = false;
    }
  }
  // Runs after a failure too, so that the lock is not left held; the earlier error then stays
  // recorded.
  if (!set_lock(fd, F_UNLCK, n)) {
    if (ok)
      taxio_set_error(io_kind::unlock, IoOp::unlocking, __LINE__, kSource, path, static_cast<std::uint32_t>(errno));
    return false;
  }
  return ok;
}

}  // namespace detail
}  // namespace taxdata
