// File copies through the file layer.
#include "foundation/base/file_copy.h"

#include <functional>
#include <string>

#include "foundation/base/file_io.h"
#include "foundation/base/native_path.h"
#include "platform/os.h"

namespace foundation {
namespace {

// Failures are negative and the end is 0, which leaves positive values free for a step to ask for
// another round.
constexpr int kCopied = 0, kNoSource = -1, kNoTarget = -2, kReadFailed = -3, kWriteFailed = -4;

class Handle {
 public:
  ~Handle() {
    if (open) fio_close(fd);
  }
  int fd = -1;
  bool open = false;
};

// Opens both files and runs the copy step until it reports the end (0) or a failure.
int copy_with(const char* source, const char* target, const std::function<int(int, int)>& step) {
  Handle in;
  if (fio_open(source, 0, &in.fd) == 0) return kNoSource;
  in.open = true;
  int result = kCopied;
  {
    // The enclosing block ends before the unlink below, so out has been closed by then on every
    // path that gets there.
    Handle out;
    if (fio_create(target, &out.fd) == 0) return kNoTarget;
    out.open = true;
    while ((result = step(in.fd, out.fd)) > 0) {
    }
    if (result == kCopied) {
      // Closed by hand because an error in delayed writes may show up only at close. Clearing open
      // first keeps the destructor from closing the descriptor twice.
      out.open = false;
      if (fio_close(out.fd) == 0) result = kWriteFailed;
    }
  }
  if (result != kCopied) platform::os().unlink(native_path(target).c_str());
  return result;
}

// 1 when all count bytes were written.
bool write_whole(int fd, const void* bytes, size_t count) {
  size_t done = 0;
  return fio_write(fd, bytes, count, &done) != 0 && done == count;
}

}  // namespace

int fio_copy(const char* source, const char* target, void* buffer, size_t buffer_size) {
  // Refused before either file is opened, so an existing target keeps its contents.
  if (buffer == nullptr || buffer_size == 0) return kReadFailed;
  return copy_with(source, target, [&](int in, int out) {
    size_t got = 0;
    if (fio_read(in, buffer, buffer_size, &got) == 0) return kReadFailed;
    if (got == 0) return kCopied;
    return write_whole(out, buffer, got) ? 1 : kWriteFailed;
  });
}

int fio_copy_filtered(const char* source, const char* target, void* buffer, size_t record_size, RecordFilter filter) {
  if (buffer == nullptr || record_size == 0 || filter == nullptr) return kReadFailed;
  return copy_with(source, target, [&](int in, int out) {
    size_t got = 0;
    if (fio_read(in, buffer, record_size, &got) == 0) return kReadFailed;
    // A tail shorter than one record ends the copy unwritten: with 100-byte records, a 250-byte
    // file offers two records to the filter.
    if (got < record_size) return kCopied;
    // A filter result of 0 drops the record and the copy goes on.
    if (filter(buffer) == 0) return 1;
    return write_whole(out, buffer, record_size) ? 1 : kWriteFailed;
  });
}

}  // namespace foundation
