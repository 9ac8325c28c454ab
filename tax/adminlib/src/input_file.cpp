// Sequential files of QLTIN on the nexus side.
#include "input_file.h"

namespace adminlib::detail {
namespace {

// Opens, ends and closes one sequential input file; a reader calls open, reads lines until one
// gives 0, asks reached_end why reading stopped and then closes, and each failure becomes the last
// error with the path open built.
constexpr int kInputDirectory = 0;
constexpr const char* kSource = "netioseq";

}  // namespace

using taxdata::io_kind::data;
using taxdata::IoOp;

bool NexusInputFile::open() {
  if (!taxdata::netio_get_dir(base_name_, path_, kInputDirectory)) return false;
  if (stream_.open(path_)) return true;
  fail(taxdata::io_kind::file, IoOp::opening, __LINE__, 0);
  return false;
}

bool NexusInputFile::reached_end() {
  // A line count of 0 is ambiguous, so the stream's failure state decides.
  if (!stream_.failed()) return true;
  fail(data, IoOp::reading, __LINE__, taxdata::data_detail::extra_data);
  return false;
}

bool NexusInputFile::close() {
  if (stream_.close()) return true;
  fail(data, IoOp::closing, __LINE__, 0);
  return false;
}

void NexusInputFile::fail(std::uint32_t kind, IoOp operation, int line, std::uint32_t detail) {
  taxdata::netio_last_error().set(kind, operation, line, kSource, path_, detail);
}

}  // namespace adminlib::detail
