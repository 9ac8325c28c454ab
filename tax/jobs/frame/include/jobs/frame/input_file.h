// The jobs' sequential inputs in the QLTIN directory: parameter cards and data files, read as
// text one record a line (cut at the line's carriage return or line feed, padded with blanks to
// the record's width; what lies beyond the width is dropped with the line's end).
//
// Every failure is left in the tax side's last-error record with the file's full name and the
// job's source name.
#pragma once

#include <cstddef>
#include <string>

#include "taxdata/directories.h"
#include "taxdata/text_input.h"

namespace jobframe {

class InputFile {
 public:
  InputFile(const char* base_name, const char* source) : base_name_(base_name), source_(source) {}

  // False when the directory key is missing or the file cannot be opened.
  [[nodiscard]] bool open();
  bool is_open() const { return stream_.is_open(); }
  // The next record into line (width characters); false at the end of the file or on a read
  // error, which read_failed() tells apart (the error recorded).
  [[nodiscard]] bool read(std::string& line, std::size_t width);
  bool read_failed() const { return read_failed_; }
  // The characters of the last record before its line end, at most its width: a card whose layout
  // goes by its length.
  std::size_t line_length() const { return line_length_; }
  // Closes an open file; false with the error recorded when the close failed.
  bool close();
  const char* path() const { return path_; }

 private:
  const char* base_name_;
  const char* source_;
  taxdata::PathBuffer path_ = {};
  taxdata::TextInput stream_;
  // Text taken from the stream a block at a time, the lines cut from it.
  char chunk_[4096];
  std::size_t chunk_pos_ = 0;
  std::size_t chunk_len_ = 0;
  bool read_failed_ = false;
  std::size_t line_length_ = 0;
};

// The card's one line (width characters). An empty card is an error of kind 5, code 6 ("Invalid
// record length"), reading.
[[nodiscard]] bool read_card(InputFile& card, std::size_t width, std::string& line);

}  // namespace jobframe
