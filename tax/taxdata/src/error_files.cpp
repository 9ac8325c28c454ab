// The calculation and jurisdiction error files.
#include "taxdata/error_files.h"

#include "locked_append.h"
#include "plain_files.h"
#include "taxdata/io_error.h"

namespace taxdata {
namespace {

using detail::PlainFile;

// Keeps two append-only error files, each held in a function-local static PlainFile that its own
// open, write and close functions share. Both write functions go through one helper, which refuses
// a file that is not open and otherwise passes its descriptor to append_locked, so the open has to
// come first. A failed write is recorded as kind file, a failed commit as audit_file.
constexpr detail::AppendKinds kErrorKinds{io_kind::file, io_kind::audit_file};

PlainFile& calc_file() {
  static PlainFile file;
  return file;
}

PlainFile& jur_file() {
  static PlainFile file;
  return file;
}

bool write(PlainFile& file, const char* record, std::size_t n) {
  if (!file.out.is_open()) {
    detail::fail_not_open(file, IoOp::writing, __LINE__);
    return false;
  }
  return detail::append_locked(file.out.get(), record, n, file.path, kErrorKinds);
}

}  // namespace

bool taxiodb_open_calc_error_file() {
  return detail::open_for_append(calc_file(), "taxercpf", detail::kAuditDirectory, io_kind::file);
}

// The array reference fixes the record size at compile time, so the length passed on matches the
// caller's buffer.
bool taxiodb_write_calc_error(const char (&record)[kCalcErrorRecordSize]) {
  return write(calc_file(), record, kCalcErrorRecordSize);
}

bool taxiodb_close_calc_error_file() { return detail::close_plain(calc_file(), io_kind::file); }

bool taxiodb_open_jur_error_file() {
  return detail::open_for_append(jur_file(), "taxerjpf", detail::kAuditDirectory, io_kind::file);
}

bool taxiodb_write_jur_error(const char (&record)[kJurErrorRecordSize]) {
  return write(jur_file(), record, kJurErrorRecordSize);
}

bool taxiodb_close_jur_error_file() { return detail::close_plain(jur_file(), io_kind::file); }

}  // namespace taxdata
