// A keyed file that a load job writes: created empty with its keys, opened for update through the
// tax side's descriptor layer, records added one by one, closed.
//
// Every failure is left in the tax side's last-error record.
#pragma once

#include <cstdint>

#include "taxdata/io_file_desc.h"

namespace qltinstl {

struct RecordFileSetup {
  taxdata::Structure structure;
  const char* base_name;
  std::uint32_t record_length;
  std::uint32_t cache_pages;
  taxdata::KeyDescription keys;
};

enum class AddOutcome { written, duplicate, failed };

class JobRecordFile {
 public:
  explicit JobRecordFile(const RecordFileSetup& setup);
  ~JobRecordFile() { close(); }
  JobRecordFile(const JobRecordFile&) = delete;
  JobRecordFile& operator=(const JobRecordFile&) = delete;

  // Creates the file in QLTOUT; a file left from before is removed and created again.
  bool create();
  bool open_for_update();
  bool is_open() const { return desc_.handle != nullptr; }

  // Adds a record of the file's length. A duplicate key sets no last error; any other failure
  // records the record file library's error, writing, under error_name (the full name when null).
  AddOutcome add(const void* record, const char* error_name = nullptr);

  // False with the error recorded when the close failed; closing a closed file is true.
  bool close();
  const char* full_name() const { return desc_.full_name; }

 private:
  taxdata::IoFileDesc desc_;
  taxdata::KeyDescription keys_;
};

}  // namespace qltinstl
