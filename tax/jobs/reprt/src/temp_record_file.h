// A keyed work file of a report in the QLTTEMP directory: created empty for the run (an older one
// is removed first), filled, walked along its key and deleted at the run's end.
//
// Every failure is left in the tax side's last-error record.
#pragma once

#include <cstdint>

#include "taxdata/io_error.h"
#include "taxdata/io_file_desc.h"

namespace qltreprt {

class TempRecordFile {
 public:
  TempRecordFile(taxdata::Structure structure, const char* base_name, std::uint32_t record_length,
                 taxdata::KeyDescription keys);
  ~TempRecordFile();
  TempRecordFile(const TempRecordFile&) = delete;
  TempRecordFile& operator=(const TempRecordFile&) = delete;

  [[nodiscard]] bool create();
  // mode 'u' update or 'r' read.
  [[nodiscard]] bool open(char mode);
  bool is_open() const { return desc_.handle != nullptr; }
  // Adds a record of the file's length; with flush the headers are written out after it.
  [[nodiscard]] bool add(const void* record, bool flush = false);
  // The first and the next record along the key into record; false at the end (end set) or on a
  // failure.
  [[nodiscard]] bool first(void* record, bool& end);
  [[nodiscard]] bool next(void* record, bool& end);
  // The records in the data file, its header read afresh under the library's lock; -1 on failure.
  long count();
  bool close();
  // Closes and removes the files; false when they could not be removed.
  bool remove();

 private:
  [[nodiscard]] bool read(void* record, bool& end, bool first);
  void record_failure(taxdata::IoOp operation, int line);

  taxdata::IoFileDesc desc_;
  taxdata::KeyDescription keys_;
  bool created_ = false;
};

}  // namespace qltreprt
