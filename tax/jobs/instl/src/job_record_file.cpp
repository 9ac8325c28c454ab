// Creating, filling and closing the record files of a load job.
#include "job_record_file.h"

#include <cstring>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace qltinstl {
namespace {

constexpr int kOutputDirectory = 1;  // QLTOUT

}  // namespace

JobRecordFile::JobRecordFile(const RecordFileSetup& setup)
    : desc_(setup.structure, setup.base_name, kOutputDirectory, setup.record_length, setup.cache_pages),
      keys_(setup.keys) {}

bool JobRecordFile::create() {
  close();
  if (!taxdata::taxiodb_resolve_name(desc_, taxdata::taxio_get_dir)) return false;
  const auto length = static_cast<std::uint16_t>(desc_.record_length);
  if (recfile::isam_create(desc_.full_name, length, keys_) == 0) return true;
  if (recfile::last_error().code == recfile::kFileExists) {
    recfile::isam_delete_files(desc_.full_name);
    if (recfile::isam_create(desc_.full_name, length, keys_) == 0) return true;
  }
  taxdata::taxio_io_message(desc_, taxdata::DescriptorError::create, __LINE__, "jobfiles");
  return false;
}

bool JobRecordFile::open_for_update() { return taxdata::taxiodb_open_file(desc_, 'u', nullptr); }

AddOutcome JobRecordFile::add(const void* record, const char* error_name) {
  std::memcpy(desc_.record.get(), record, desc_.record_length);
  if (recfile::isam_add(*desc_.handle, desc_.record.get()) > 0) return AddOutcome::written;
  const std::uint32_t code = recfile::last_error().code;
  if (code == recfile::kKeyPresent) return AddOutcome::duplicate;
  taxdata::taxio_set_error(taxdata::io_kind::record_file, taxdata::IoOp::writing, __LINE__, "jobfiles",
                           error_name != nullptr ? error_name : desc_.full_name, code);
  return AddOutcome::failed;
}

bool JobRecordFile::close() { return taxdata::taxiodb_close_file(desc_); }

}  // namespace qltinstl
