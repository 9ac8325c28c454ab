// The keyed work files of the audit reports.
#include "temp_record_file.h"

#include <cstring>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/tax_files.h"

namespace qltreprt {
namespace {

// Keeps one keyed file of the record library behind a tax file descriptor, desc_, which holds the
// resolved name, the handle and a record buffer shared by the methods. The expected order is
// create(), open(), then adding, reading and counting, and remove() at the end. create() does not
// open the file, and add() and count() use the handle without testing it, so they need a
// successful open() first.
constexpr int kTempDirectory = 2;  // QLTTEMP
constexpr const char* kSource = "reprtmp";
constexpr int kFirst = 0, kNext = 1;  // read modes of the tax files

}  // namespace

TempRecordFile::TempRecordFile(taxdata::Structure structure, const char* base_name, std::uint32_t record_length,
                               taxdata::KeyDescription keys)
    : desc_(structure, base_name, kTempDirectory, record_length, 0), keys_(keys) {}

// Closes but does not delete: the files stay on disk unless remove() was called.
TempRecordFile::~TempRecordFile() { close(); }

// Takes the library's last error code at the moment of the call, so it has to follow the failing
// call directly.
void TempRecordFile::record_failure(taxdata::IoOp operation, int line) {
  taxdata::taxio_set_error(taxdata::io_kind::record_file, operation, line, kSource, desc_.full_name,
                           recfile::last_error().code);
}

bool TempRecordFile::create() {
  // An earlier file of this object must be closed before its name is resolved again and its files
  // are deleted.
  close();
  if (!taxdata::taxiodb_resolve_name(desc_, taxdata::taxio_get_dir)) return false;
  // The library takes a 16-bit length, so record lengths up to 65535 pass unchanged.
  const auto length = static_cast<std::uint16_t>(desc_.record_length);
  if (recfile::isam_file_exists(desc_.full_name)) recfile::isam_delete_files(desc_.full_name);
  if (recfile::isam_create(desc_.full_name, length, keys_) != 0) {
    taxdata::taxio_io_message(desc_, taxdata::DescriptorError::create, __LINE__, kSource);
    return false;
  }
  // Set only after the library has built the files; remove() deletes nothing without it.
  created_ = true;
  return true;
}

bool TempRecordFile::open(char mode) { return taxdata::taxiodb_open_file(desc_, mode, taxdata::taxio_get_dir); }

// Reads record_length bytes from record, so the caller's buffer must be at least that long. When
// the flush fails the result is false although the record has already been added.
bool TempRecordFile::add(const void* record, bool flush) {
  std::memcpy(desc_.record.get(), record, desc_.record_length);
  if (recfile::isam_add(*desc_.handle, desc_.record.get()) <= 0) {
    record_failure(taxdata::IoOp::writing, __LINE__);
    return false;
  }
  if (flush && recfile::isam_flush(*desc_.handle) < 0) {
    record_failure(taxdata::IoOp::writing, __LINE__);
    return false;
  }
  return true;
}

// True means a record was delivered. On false the caller must look at end: set, the walk is over;
// not set, the read failed.
bool TempRecordFile::read(void* record, bool& end, bool first) {
  return taxdata::taxiodb_read_record(desc_, static_cast<char*>(record), end, first ? kFirst : kNext) && !end;
}

bool TempRecordFile::first(void* record, bool& end) { return read(record, end, true); }
bool TempRecordFile::next(void* record, bool& end) { return read(record, end, false); }

long TempRecordFile::count() {
  const std::int64_t n = recfile::flen_used_count(desc_.handle->data->data());
  if (n < 0) {
    record_failure(taxdata::IoOp::reading, __LINE__);
    return -1;
  }
  return static_cast<long>(n);
}

bool TempRecordFile::close() { return taxdata::taxiodb_close_file(desc_); }

// A failed close still lets the deletion go ahead, but the result is then false even if the files
// are gone.
bool TempRecordFile::remove() {
  bool ok = close();
  if (!created_) return ok;
  // Cleared before the attempt, so a second call does not try the deletion again, whether or not
  // this one worked.
  created_ = false;
  if (recfile::isam_delete_files(desc_.full_name) < 0) {
    taxdata::taxio_set_error(taxdata::io_kind::record_file, taxdata::IoOp::deleting, __LINE__, kSource,
                             desc_.full_name, recfile::last_error().code);
    return false;
  }
  return ok;
}

}  // namespace qltreprt
