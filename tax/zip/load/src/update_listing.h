// The listing of ZIP040, "zip040.out": pages of 50 counted lines under the update's header, and
// its record lines: the update record's fields at fixed columns with the transaction's text,
// then a message or a line of error marks.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "jobs/frame/listing.h"
#include "update_checks.h"
#include "zip/io/records.h"

namespace postload {

class UpdateListing {
 public:
  UpdateListing(jobframe::Listing& listing, std::string run_date) : listing_(listing), run_date_(std::move(run_date)) {}

  void page_header();
  // A new page when lines more counted lines would pass the page.
  void reserve(int lines);

  // The record's line with the transaction text (15 columns), then the message on a line of its
  // own, or the marks under the marked fields, or an empty line.
  void record(const zipio::ZipUpdateRec& record, std::string_view transaction_text, std::string_view message = {},
              const FieldMarks* marks = nullptr);
  // Text as it stands, not counted.
  void write(std::string_view text) { listing_.write(text); }
  // Text as it stands, counted as lines lines.
  void write_counted(std::string_view text, int lines) {
    listing_.write(text);
    count_ += lines;
  }

 private:
  jobframe::Listing& listing_;
  std::string run_date_;
  int page_ = 0;
  int count_ = 50;
};

// The 128 columns of a record line.
std::string update_record_line(const zipio::ZipUpdateRec& record, std::string_view transaction_text);
// Blanks with "*" under every character of each marked field.
std::string marks_line(const FieldMarks& marks);

}  // namespace postload
