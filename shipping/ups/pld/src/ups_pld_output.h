// A file written by the PLD and link code: written beside its place under a temporary name with
// every write checked, and renamed into place only when finished, so that a failure never leaves
// a partial file behind nor spoils the file it would have replaced.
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

  // Starts the file; false when it cannot.
  [[nodiscard]] bool create(const std::string& path);
  // Appends; after the first failure every later write fails too.
  bool write(const void* bytes, size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }
  // Rewrites bytes already written at offset.
  bool patch(off_t offset, const void* bytes, size_t size);
  off_t written() const { return written_; }
  bool ok() const { return fd_ >= 0 && !failed_; }
  // Syncs and closes the file and puts it in place; false (and nothing left) when any write failed.
  [[nodiscard]] bool finish();

 private:
  void discard();

  int fd_ = -1;
  bool failed_ = false;
  off_t written_ = 0;
  std::string path_;     // where the file goes
  std::string partial_;  // where it is written
};

// The whole file; false when it cannot be read.
[[nodiscard]] bool pld_read_file(const std::string& path, std::string& out);

}  // namespace ups
