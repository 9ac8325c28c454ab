// What the two company reports share: the report's name and its next free form, the report file
// written in the original's text mode (each "\n" as CR LF), the record files they open on their
// own (read-only and exclusively), the date of their page headers and their error record.
#pragma once

#include <cstdint>
#include <string>

#include "recfile/isam.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/io_file_desc.h"
#include "taxdata/structures.h"

namespace adminlib {

// The report's full name in QLTAUDIT: name ("" takes default_name) must be a plain file name
// (no "/", no control character); false with message set otherwise.
bool report_path(const char* name, const char* default_name, taxdata::IoErrorRecord& errors, const char* source,
                 taxdata::PathBuffer& out, std::string& message);

// While a file of the name exists: a dot among the last four characters has the text after the
// last such dot replaced by a number (that text plus 1 when it is all digits, else 0); without
// one ".1" is appended. False when no free name fits the path.
bool next_free_report_name(taxdata::PathBuffer& path);

class ReportWriter {
 public:
  ReportWriter() = default;
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  bool create(const char* path);
  // The text with each line feed written as CR LF.
  void write(const std::string& text);
  // False when a write or the close failed.
  bool close();
  bool ok() const { return ok_; }

 private:
  int fd_ = -1;
  bool ok_ = true;
};

// A record file a report opens on its own, read-only and exclusively, with its cache and buffer.
struct ReportRecordFile {
  ReportRecordFile(const char* base_name, taxdata::Structure structure, std::uint16_t record_length, int cache_pages)
      : base_name(base_name), structure(structure), record_length(record_length), cache_pages(cache_pages) {}
  ~ReportRecordFile() { close(); }
  ReportRecordFile(const ReportRecordFile&) = delete;
  ReportRecordFile& operator=(const ReportRecordFile&) = delete;

  const char* base_name;
  taxdata::Structure structure;
  std::uint16_t record_length;
  int cache_pages;
  taxdata::PathBuffer path = {};
  recfile::IsamPtr handle;
  taxdata::RecordBuffer record;

  // False with the failure recorded (and a missing data file left to the caller: missing set).
  bool open(const taxdata::PathBuffer& full_name, taxdata::IoErrorRecord& errors, const char* source, bool& missing);
  void close();
  // Exact read on the key with the buffer holding the key fields: 1, 0 or -1 (recorded).
  int read_equal(int key, taxdata::IoErrorRecord& errors, const char* source);
  // The next record along the current key: 1, 0 at the end, or -1 (recorded).
  int read_next(taxdata::IoErrorRecord& errors, const char* source);
};

// "MM/DD/YYYY" of today, as "%-2.2d/%-2.2d/%-2.2s%-2.2d" prints it.
std::string report_date();

}  // namespace adminlib
