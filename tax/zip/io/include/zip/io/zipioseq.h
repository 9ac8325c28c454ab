// The zip text files of ZIPIN: the state table, the valid ranges and exceptions, and the input
// lines of the load jobs. A failure leaves the zip last error: opening kind 1 ("Possibly missing
// file"), a read error kind 1 with the system's error number, a bad line kind 5.
#pragma once

#include <cstddef>

#include "taxdata/directories.h"
#include "taxdata/text_input.h"
#include "zip/io/records.h"
#include "zip/io/state_table.h"

namespace zipio {

// One line of at most n characters, cut at the first carriage return or line feed and padded with
// blanks; n, or 0 at the end of the file or on a read error (the stream tells which).
std::size_t zipioseq_read_fixed(char* field, std::size_t n, taxdata::TextInput& stream);

// A text file of ZIPIN open for reading, closed when it goes.
class ZipTextFile {
 public:
  explicit ZipTextFile(const char* base_name) : base_name_(base_name) {}
  [[nodiscard]] bool open();
  bool close();
  const char* path() const { return path_; }
  taxdata::TextInput& stream() { return stream_; }

  // Reads one line of n characters into field; true with a line, false at the end (end set) or on
  // a read error (recorded).
  [[nodiscard]] bool read(char* field, std::size_t n, bool& end);

 private:
  const char* base_name_;
  taxdata::PathBuffer path_ = {};
  taxdata::TextInput stream_;
};

// Loads "zipstapd": numbers 0 to 99, a later line overwriting an earlier one; entries no line
// sets keep what they held. A bad number stops the load (kind 5, code 4), keeping the lines before.
[[nodiscard]] bool zipioseq_load_states(ZipStateTable& table);
// Load "zipvalzp" and "zpexseq" into the states' lists, emptied first; each line is appended.
[[nodiscard]] bool zipioseq_load_ranges(ZipStateTable& table);
[[nodiscard]] bool zipioseq_load_exceptions(ZipStateTable& table);
void zipioseq_free_ranges(ZipStateTable& table);
void zipioseq_free_exceptions(ZipStateTable& table);

// The input lines of the load jobs.
[[nodiscard]] bool zipioseq_read_load_line(ZipTextFile& file, ZipLoadLine& line, bool& end);
// An update line longer than 81 characters is an error (kind 1, code 6), not a cut line.
[[nodiscard]] bool zipioseq_read_update(ZipTextFile& file, ZipUpdateRec& record, bool& end);
[[nodiscard]] bool zipioseq_read_county_line(ZipTextFile& file, CountyLine& line, bool& end);
bool zipioseq_read_parmz010(ZipTextFile& file, char (&card)[144], bool& end);
// A card longer than 144 characters is an error (kind 1, code 6).
bool zipioseq_read_parmz040(ZipTextFile& file, char (&card)[143], bool& end);

}  // namespace zipio
