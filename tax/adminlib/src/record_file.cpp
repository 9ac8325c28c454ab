// Failures, key selection and the moves of the record operations.
#include "record_file.h"

#include "recfile/error.h"

namespace adminlib::detail {

using taxdata::IoFileDesc;
using taxdata::IoOp;

// Records failures, guards against closed files, selects keys and turns a Move into the matching
// library read. Failures go to the shared last error with the file's full name, carrying either
// the library's own code or a detail of this layer. select_key and move use the handle unchecked,
// so require_open must have succeeded before them.
void fail_library(const IoFileDesc& desc, IoOp operation, int line) {
  taxdata::netio_last_error().set(taxdata::io_kind::record_file, operation, line, kSource, desc.full_name,
                                  recfile::last_error().code);
}

void fail_data(const IoFileDesc& desc, IoOp operation, std::uint32_t detail, int line) {
  taxdata::netio_last_error().set(taxdata::io_kind::data, operation, line, kSource, desc.full_name, detail);
}

bool require_open(const IoFileDesc& desc, IoOp operation, int line) {
  if (desc.handle && desc.record) return true;
  fail_data(desc, operation, taxdata::data_detail::not_open, line);
  return false;
}

bool select_key(IoFileDesc& desc, int key, IoOp operation, int line) {
  if (recfile::isam_select_key(*desc.handle, key) < 0) {
    fail_library(desc, operation, line);
    return false;
  }
  // Follows the library only after success; on failure the earlier key stays noted.
  desc.selected_key = key;
  return true;
}

int move(IoFileDesc& desc, Move how) {
  recfile::IsamFile& file = *desc.handle;
  std::uint8_t* buffer = desc.record.get();
  switch (how) {
    case Move::equal: return recfile::isam_read_equal(file, buffer);
    case Move::first: return recfile::isam_read_first(file, buffer);
    case Move::next: return recfile::isam_read_next(file, buffer);
    case Move::previous: return recfile::isam_read_prev(file, buffer);
    case Move::search: return recfile::isam_read_nearest(file, buffer);
  }
  // Reached only with a value outside the enum; callers take 0 as nothing found.
  return 0;
}

}  // namespace adminlib::detail
