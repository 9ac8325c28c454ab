// A file written by the PLD and link code: every write checked, and the file deleted unless it was
// finished, so that a failure never leaves a partial file behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace ups {

class PldOutput {
 public:
  PldOutput() = default;
  ~PldOutput();
  PldOutput(const PldOutput&) = delete;
  PldOutput& operator=(const PldOutput&) = delete;

  // Creates (or empties) the file; false when it cannot.
  bool create(const std::string& path);
  // Appends; after the first failure every later write fails too.
  bool write(const void* bytes, size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }
  // Rewrites bytes already written at offset.
  bool patch(off_t offset, const void* bytes, size_t size);
  off_t written() const { return written_; }
  bool ok() const { return fd_ >= 0 && !failed_; }
  // Syncs and closes the file and keeps it; false (and the file deleted) when any write failed.
  bool finish();

 private:
  void discard();

  int fd_ = -1;
  bool failed_ = false;
  off_t written_ = 0;
  std::string path_;
};

// The whole file; false when it cannot be read.
bool pld_read_file(const std::string& path, std::string& out);

}  // namespace ups
