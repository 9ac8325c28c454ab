// Creating, filling and closing the record files of a load job.
#include "job_record_file.h"

#include <cerrno>
#include <cstring>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/tax_files.h"

namespace qltinstl {
namespace {

// Carries one keyed file through its life by way of a shared descriptor, desc_, whose record
// buffer holds the data on its way to the record library. A file is created or opened first, since
// adding, rewriting and removing use the open handle. Failures go to the last-error record, with
// the library's error code read right after the failed call.
void record_file_failure(taxdata::IoOp operation, int line, const char* name) {
  taxdata::taxio_set_error(taxdata::io_kind::record_file, operation, line, "jobfiles", name, recfile::last_error().code);
}

}  // namespace

JobRecordFile::JobRecordFile(const RecordFileSetup& setup)
    : desc_(setup.structure, setup.base_name, setup.directory, setup.record_length, setup.cache_pages),
      keys_(setup.keys) {}

bool JobRecordFile::create() {
  // A file still open from an earlier run of this object is closed before its name is resolved
  // again.
  close();
  if (!taxdata::taxiodb_resolve_name(desc_, taxdata::taxio_get_dir)) return false;
  const auto length = static_cast<std::uint16_t>(desc_.record_length);
  if (recfile::isam_create(desc_.full_name, length, keys_) == 0) return true;
  // Only an existing file leads to a second try; for other errors the old files stay untouched.
  if (recfile::last_error().code == recfile::kFileExists) {
    recfile::isam_delete_files(desc_.full_name);
    if (recfile::isam_create(desc_.full_name, length, keys_) == 0) return true;
  }
  taxdata::taxio_io_message(desc_, taxdata::DescriptorError::create, __LINE__, "jobfiles");
  return false;
}

bool JobRecordFile::open_for_update() { return taxdata::taxiodb_open_file(desc_, 'u', taxdata::taxio_get_dir); }

bool JobRecordFile::open_for_reading() { return taxdata::taxiodb_open_file(desc_, 'r', taxdata::taxio_get_dir); }

AddOutcome JobRecordFile::add(const void* record, const char* error_name) {
  std::memcpy(desc_.record.get(), record, desc_.record_length);
  if (recfile::isam_add(*desc_.handle, desc_.record.get()) > 0) return AddOutcome::written;
  const std::uint32_t code = recfile::last_error().code;
  // A duplicate is an outcome for the caller to judge, so it leaves before the error is recorded.
  if (code == recfile::kKeyPresent) return AddOutcome::duplicate;
  taxdata::taxio_set_error(taxdata::io_kind::record_file, taxdata::IoOp::writing, __LINE__, "jobfiles",
                           error_name != nullptr ? error_name : desc_.full_name, code);
  return AddOutcome::failed;
}

bool JobRecordFile::read(ReadMode mode, void* out, bool& end, const void* key) {
  // The whole record length is copied, so key must point to a full-length record with its key
  // fields filled in, not to the bare key. Without a key the buffer stays as it is.
  if (key != nullptr && desc_.record) std::memcpy(desc_.record.get(), key, desc_.record_length);
  return taxdata::taxiodb_read_record(desc_, static_cast<char*>(out), end, static_cast<int>(mode));
}

bool JobRecordFile::rewrite(const void* record) {
  std::memcpy(desc_.record.get(), record, desc_.record_length);
  if (recfile::isam_rewrite(*desc_.handle, desc_.record.get()) > 0) return true;
  record_file_failure(taxdata::IoOp::writing, __LINE__, desc_.full_name);
  return false;
}

bool JobRecordFile::remove() {
  if (recfile::isam_delete(*desc_.handle) == 0) return true;
  record_file_failure(taxdata::IoOp::deleting, __LINE__, desc_.full_name);
  return false;
}

bool JobRecordFile::delete_files() {
  // An empty full name means that no name has been resolved yet, so there is nothing to delete.
  if (desc_.full_name[0] == '\0') return true;
  recfile::isam_delete_files(desc_.full_name);
  // Success is judged by whether the file is still there, so deleting files that never existed
  // also succeeds.
  if (!recfile::isam_file_exists(desc_.full_name)) return true;
  taxdata::taxio_set_error(taxdata::io_kind::file, taxdata::IoOp::deleting, __LINE__, "jobfiles", desc_.full_name,
                           static_cast<std::uint32_t>(errno));
  return false;
}

bool JobRecordFile::close() { return taxdata::taxiodb_close_file(desc_); }

}  // namespace qltinstl
