// Checked output files.
#include "ups_pld_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os.h"

namespace ups {

// Writes to a ".part" file and renames it over the target in finish; an object destroyed or reused
// before that discards its partial file. An open descriptor marks a file in progress, and failed_
// makes the first error stick until the next create.
PldOutput::~PldOutput() { discard(); }

bool PldOutput::create(const std::string& path) {
  discard();
  partial_ = path + ".part";
  fd_ = platform::os().open(partial_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  path_ = path;
  failed_ = false;
  written_ = 0;
  return true;
}

bool PldOutput::write(const void* bytes, size_t size) {
  if (!ok()) return false;
  if (!platform::write_all(fd_, bytes, size)) {
    failed_ = true;
    return false;
  }
  written_ += static_cast<off_t>(size);
  return true;
}

bool PldOutput::patch(off_t offset, const void* bytes, size_t size) {
  if (!ok()) return false;
  if (!platform::pwrite_all(fd_, bytes, size, offset)) failed_ = true;
  return !failed_;
}

// The sync comes before the rename so that the target name can't point at data not yet on disk.
// Resetting fd_ keeps the destructor from closing or unlinking again.
bool PldOutput::finish() {
  if (fd_ < 0) return false;
  if (!failed_ && platform::os().fsync(fd_) != 0) failed_ = true;
  if (platform::os().close(fd_) != 0) failed_ = true;
  fd_ = -1;
  if (!failed_ && !platform::rename_durably(partial_.c_str(), path_.c_str())) failed_ = true;
  if (failed_) platform::os().unlink(partial_.c_str());
  return !failed_;
}

void PldOutput::discard() {
  if (fd_ < 0) return;
  platform::os().close(fd_);
  fd_ = -1;
  platform::os().unlink(partial_.c_str());
}

// If a read fails midway, out holds what was read so far, so use it only when this returns true.
bool pld_read_file(const std::string& path, std::string& out) {
  int fd = platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  out.clear();
  char buffer[8192];
  bool ok = true;
  for (;;) {
    ssize_t got = platform::os().read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  platform::os().close(fd);
  return ok;
}

}  // namespace ups
