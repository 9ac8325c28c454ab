// A report's lock file: the file held open with a write lock of its own open file description, so
// that another program (or another open in this one) that asks for it is refused until the
// holder closes it. The file itself is never deleted.
#pragma once

#include <string>

namespace shell {

class ReportLock {
 public:
  enum class Attempt { taken, held_elsewhere, failed };

  ReportLock() = default;
  ~ReportLock() { Release(); }
  ReportLock(const ReportLock&) = delete;
  ReportLock& operator=(const ReportLock&) = delete;

  // One try: taken, held by someone else (the lock refused with EACCES or EAGAIN), or failed
  // with the errno in error().
  Attempt TryTake(const std::string& path);
  void Release();
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace shell
