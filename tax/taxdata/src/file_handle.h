// An open file descriptor that closes itself.
#pragma once

#include "platform/os.h"

namespace taxdata::detail {

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle() { close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  void reset(int fd) {
    close();
    fd_ = fd;
  }
  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // False with errno set when the close failed; closed in either case.
  bool close() {
    if (fd_ < 0) return true;
    const int rc = platform::os().close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace taxdata::detail
