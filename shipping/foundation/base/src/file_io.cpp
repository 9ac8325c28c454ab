// The file layer over system file descriptors; every transfer goes through the OS call table.
#include "foundation/base/file_io.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "file_share.h"
#include "foundation/base/native_path.h"
#include "platform/os.h"

namespace foundation {
namespace {

// Read by open_shared at each open; files already open keep the marks they took then.
int g_share = kShareAll;

// Opens with the process-wide share mode; creating empties the file only once sharing allows it.
int open_shared(const char* name, int flags, bool read, bool write, int* handle) {
  if (name == nullptr || handle == nullptr) {
    errno = EINVAL;
    return 0;
  }
  std::string path = native_path(name);
  bool truncate = (flags & O_TRUNC) != 0;
  int fd = platform::os().open(path.c_str(), flags & ~O_TRUNC, 0666);
  if (fd < 0) return 0;
  if (!share_acquire(fd, read, write, g_share) || (truncate && platform::os().ftruncate(fd, 0) != 0)) {
    // close may change errno, and fio_open reads it to choose its next step.
    int saved = errno;
    platform::os().close(fd);
    errno = saved;
    return 0;
  }
  *handle = fd;
  return 1;
}

int seek(int handle, off_t distance, int whence, int64_t* position) {
  off_t at = lseek(handle, distance, whence);
  if (at < 0) return 0;
  if (position != nullptr) *position = at;
  return 1;
}

// Reads by offset, so the file position stays put. An empty file gives false, and byte is then not
// set.
bool last_byte(int handle, int64_t size, char* byte) {
  return size > 0 && platform::pread_all(handle, byte, 1, size - 1);
}

}  // namespace

// The value names what other handles may still do: 0 lets them read, 1 lets them write, and any
// other value denies both.
void fio_set_share_mode(int value) { g_share = value == 0 ? kShareRead : value == 1 ? kShareWrite : kShareNone; }

void fio_share_all() { g_share = kShareAll; }

int fio_open(const char* name, int mode, int* handle) {
  switch (mode) {
    case 0: return open_shared(name, O_RDONLY, true, false, handle);
    case 1:
      // Read access as well where the file allows it, so that the handle can hold its share marks.
      if (open_shared(name, O_RDWR, false, true, handle) == 1) return 1;
      // Only a permission failure leads to a second try; a sharing conflict arrives as EBUSY and
      // stays refused.
      if (errno != EACCES) return 0;
      return open_shared(name, O_WRONLY, false, true, handle);
    case 2: return open_shared(name, O_RDWR, true, true, handle);
    // O_PATH gives a descriptor that can neither read nor write the contents, and share_acquire
    // sets no marks for it.
    default: return open_shared(name, O_PATH, false, false, handle);
  }
}

int fio_create(const char* name, int* handle) { return open_shared(name, O_RDWR | O_CREAT | O_TRUNC, true, true, handle); }

int fio_open_or_create(const char* name, int* handle) {
  if (fio_open(name, 2, handle) == 1) return 1;
  return fio_create(name, handle);
}

int fio_close(int handle) { return platform::os().close(handle) == 0 ? 1 : 0; }

int fio_flush(int handle) { return platform::os().fsync(handle) == 0 ? 1 : 0; }

int fio_set_end(int handle) {
  // Cuts the file at the current position or, when that lies past the end, extends it with zeros.
  int64_t position;
  return fio_tell(handle, &position) == 1 && platform::os().ftruncate(handle, position) == 0 ? 1 : 0;
}

int fio_read(int handle, void* buffer, size_t count, size_t* done) {
  auto* bytes = static_cast<char*>(buffer);
  size_t total = 0;
  int result = 1;
  // End of file is not an error: asking for 16 bytes from a 10-byte file returns 1 with done at
  // 10. After a real error, done still tells how many bytes arrived.
  while (total < count) {
    ssize_t got = platform::os().read(handle, bytes + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = 0;
    if (got <= 0) break;
    total += static_cast<size_t>(got);
  }
  if (done != nullptr) *done = total;
  return result;
}

int fio_write(int handle, const void* buffer, size_t count, size_t* done) {
  auto* bytes = static_cast<const char*>(buffer);
  size_t total = 0;
  int result = 1;
  while (total < count) {
    ssize_t put = platform::os().write(handle, bytes + total, count - total);
    if (put < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, or the loop could go on without progress.
    if (put <= 0) {
      result = 0;
      break;
    }
    total += static_cast<size_t>(put);
  }
  if (done != nullptr) *done = total;
  return result;
}

int fio_seek(int handle, int64_t distance, int method, int64_t* position) {
  int whence = method == 0 ? SEEK_SET : method == 2 ? SEEK_END : SEEK_CUR;
  return seek(handle, distance, whence, position);
}

// Leaves the position at the end of the file, which fio_append_text relies on.
int fio_size(int handle, int64_t* size) { return seek(handle, 0, SEEK_END, size); }

int fio_rewind(int handle) { return seek(handle, 0, SEEK_SET, nullptr); }

int fio_tell(int handle, int64_t* position) { return seek(handle, 0, SEEK_CUR, position); }

int fio_truncate(int handle, int64_t offset) {
  // The seek comes first, so a negative offset fails before the file is changed, and on success
  // the position is the new end.
  return seek(handle, offset, SEEK_SET, nullptr) == 1 && platform::os().ftruncate(handle, offset) == 0 ? 1 : 0;
}

int fio_read_line(int handle, char* buffer, size_t size) {
  size_t got = 0;
  if (buffer == nullptr || fio_read(handle, buffer, size, &got) == 0 || got == 0) return 0;
  // got can equal size, so buffer must have room for size + 1 bytes.
  buffer[got] = '\0';
  char* end = std::find_if(buffer, buffer + got, [](char c) { return c == '\r' || c == '\n'; });
  if (end != buffer + got) {
    bool carriage_return = *end == '\r';
    size_t next = static_cast<size_t>(end - buffer) + 1;
    if (carriage_return && next < got && buffer[next] == '\n') ++next;
    *end = '\0';
    // Steps back over the bytes read past the line ending. With "ab\r\ncd" in the buffer, got is 6
    // and next is 4, so the position moves back by 2 and the next call starts at "cd".
    if (seek(handle, -static_cast<off_t>(got - next), SEEK_CUR, nullptr) == 0) return 0;
    // A CR at the very end of what was read: the LF that may follow is still in the file.
    if (carriage_return && next == got) {
      char following;
      size_t one = 0;
      // A byte other than LF belongs to the next line and is given back.
      if (fio_read(handle, &following, 1, &one) == 1 && one == 1 && following != '\n')
        seek(handle, -1, SEEK_CUR, nullptr);
    }
    return 1;
  }
  // Without a line ending, the end mark closes the text; a mark as the first byte means there is
  // no line left.
  if (char* mark = static_cast<char*>(std::memchr(buffer, kEofMark, got)); mark != nullptr) {
    *mark = '\0';
    return mark != buffer ? 1 : 0;
  }
  // A short read is the last line of the file. A full buffer without a line ending gives 0, though
  // its text stays in buffer.
  return got < size ? 1 : 0;
}

int fio_append_text(const char* name, const char* text) {
  int handle;
  if (text == nullptr || fio_open_or_create(name, &handle) == 0) return 0;
  int64_t size = 0;
  char last;
  bool placed = fio_size(handle, &size) == 1;
  // Starts on the mark so that the new text overwrites it; no new mark is written after the text.
  if (placed && last_byte(handle, size, &last) && last == kEofMark) placed = fio_seek(handle, size - 1, 0, nullptr);
  size_t length = std::strlen(text);
  size_t done = 0;
  bool written = placed && fio_write(handle, text, length, &done) == 1 && done == length;
  // fio_close stands first in the condition so that the file is closed even when the writing
  // failed.
  return fio_close(handle) == 1 && written ? 1 : 0;
}

// Cuts out the length bytes just before end by moving the rest down. In a 100-byte file, end 30
// and length 10 drop bytes 20 to 29: bytes 30 to 99 move to 20 to 89 and the file is cut to 90. A
// nonzero skip returns success and changes nothing.
int fio_remove_bytes(int skip, int handle, void* work, size_t work_size, int64_t end, int64_t length) {
  if (skip != 0) return 1;
  if (end < length || length < 0 || work == nullptr || work_size == 0) return 0;
  int64_t file_length;
  if (fio_size(handle, &file_length) == 0 || end > file_length) return 0;
  if (end == file_length) return fio_truncate(handle, end - length);
  // Runs from front to back because the two ranges may overlap: each block is written only over
  // bytes already read or being removed.
  for (int64_t from = end; from < file_length;) {
    size_t n = static_cast<size_t>(std::min<int64_t>(file_length - from, static_cast<int64_t>(work_size)));
    if (!platform::pread_all(handle, work, n, from) || !platform::pwrite_all(handle, work, n, from - length)) return 0;
    from += static_cast<int64_t>(n);
  }
  return fio_truncate(handle, file_length - length);
}

int fio_strip_eof_mark(const char* name) {
  int handle;
  if (fio_open(name, 2, &handle) == 0) return 0;
  int64_t size;
  char last;
  // Gives 1 only when a mark was removed; a file without one is left alone and gives 0.
  bool stripped = fio_size(handle, &size) == 1 && last_byte(handle, size, &last) && last == kEofMark &&
                  fio_truncate(handle, size - 1) == 1;
  return fio_close(handle) == 1 && stripped ? 1 : 0;
}

int fio_add_eof_mark(const char* name) {
  int handle;
  if (fio_open(name, 2, &handle) == 0) return 0;
  int64_t size;
  char last;
  // An empty file, or one that already ends in the mark, is left as it is and gives 0.
  bool added = fio_size(handle, &size) == 1 && last_byte(handle, size, &last) && last != kEofMark &&
               platform::pwrite_all(handle, &kEofMark, 1, size);
  return fio_close(handle) == 1 && added ? 1 : 0;
}

int sys_set_handle_count(int n) {
  rlimit limit{};
  if (n > 0 && getrlimit(RLIMIT_NOFILE, &limit) == 0 && static_cast<rlim_t>(n) > limit.rlim_cur) {
    // The soft limit is only raised, and no further than the hard limit; the function returns 1
    // even when nothing changed.
    limit.rlim_cur = std::min(static_cast<rlim_t>(n), limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  return 1;
}

}  // namespace foundation
