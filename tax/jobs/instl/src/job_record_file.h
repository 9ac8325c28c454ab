// A keyed file that a load or update job writes: created empty with its keys, opened through the
// tax side's descriptor layer, records added, read by key or along it, rewritten and deleted,
// closed.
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
  int directory = 1;  // QLTOUT; the update jobs' work files lie in QLTTEMP (2)
};

enum class AddOutcome { written, duplicate, failed };

// Read modes of the descriptor layer: the first record, the next one along the key, the first at
// or after the key fields given, the one equal to them.
enum class ReadMode { first = 0, next = 1, nearest = 2, equal = 3 };

class JobRecordFile {
 public:
  explicit JobRecordFile(const RecordFileSetup& setup);
  ~JobRecordFile() { close(); }
  JobRecordFile(const JobRecordFile&) = delete;
  JobRecordFile& operator=(const JobRecordFile&) = delete;

  // Creates the file in its directory; a file left from before is removed and created again.
  [[nodiscard]] bool create();
  [[nodiscard]] bool open_for_update();
  [[nodiscard]] bool open_for_reading();
  bool is_open() const { return desc_.handle != nullptr; }

  // Adds a record of the file's length. A duplicate key sets no last error; any other failure
  // records the record file library's error, writing, under error_name (the full name when null).
  [[nodiscard]] AddOutcome add(const void* record, const char* error_name = nullptr);

  // Reads a record into out (the file's length); key holds the key fields for the searching
  // modes. False on a failure (the error recorded); end is set when there is no such record.
  [[nodiscard]] bool read(ReadMode mode, void* out, bool& end, const void* key = nullptr);
  // Rewrites or deletes the record read last; false with the error recorded.
  [[nodiscard]] bool rewrite(const void* record);
  bool remove();

  // Removes the closed file's data and index files; false when they could not all be removed.
  bool delete_files();

  // False with the error recorded when the close failed; closing a closed file is true.
  bool close();
  const char* full_name() const { return desc_.full_name; }

 private:
  taxdata::IoFileDesc desc_;
  taxdata::KeyDescription keys_;
};

}  // namespace qltinstl
