// The lock that makes an open exclusive: an open-file-description lock on one byte far beyond any
// byte SQLite locks, shared for a normal open and sole for an exclusive one, so that an exclusive
// open keeps every other process out until it closes (or dies).
//
// The descriptor must stay open while SQLite has the file: closing any descriptor of a file drops
// the process's POSIX locks on it, which are SQLite's. The engine closes it only after detaching.
#pragma once

#include <cstdint>
#include <string>

namespace btrieve {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens path and takes the lock without waiting. kOk, kFileNotFound, kAccessDenied, kFileInUse
  // (another open stands in the way) or kIoError.
  int16_t acquire(const std::string& path, bool exclusive);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace btrieve
