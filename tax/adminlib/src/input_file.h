// A sequential file of QLTIN opened on the nexus side, which records its failures with the file's
// full name under the source "netioseq".
#pragma once

#include <cstddef>
#include <cstdint>

#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/text_input.h"

namespace adminlib::detail {

class NexusInputFile {
 public:
  explicit NexusInputFile(const char* base_name) : base_name_(base_name) {}

  // A missing or unreadable file records kind 1, "Opening".
  bool open();
  // One line blank-padded to width; 0 at the end of the file or on a read error.
  std::size_t read_line(char* field, std::size_t width) { return taxdata::netioseq_read_line(field, width, stream_); }
  // After read_line gave 0: true at the end of the file, false (recorded) when reading stopped early.
  bool reached_end();
  // A failed close records kind 5, "Closing".
  bool close();

  void fail(std::uint32_t kind, taxdata::IoOp operation, int line, std::uint32_t detail);
  // The full name open() built; empty before or when it could not be built.
  const char* path() const { return path_; }

 private:
  const char* base_name_;
  taxdata::PathBuffer path_ = {};
  taxdata::TextInput stream_;
};

}  // namespace adminlib::detail
