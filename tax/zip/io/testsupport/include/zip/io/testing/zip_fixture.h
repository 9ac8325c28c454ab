// Builds a zip data set for tests and samples from short text lines:
//
//   ZipFixture f;
//   f.state("36NYNEW YORK").range("361000114999");
//   f.zip("36 10001 01 061 NEW YORK").county("36 061 NEW YORK");
//   f.write();  // text files into ZIPIN, "zipindx" and "cntyind" into ZIPOUT
//
// The record files are made through the zip layer's create and add, so QLTZIP.INI must name the
// directories first. A zip line is "state ZIP geo county city" (the city last, blanks allowed);
// every other field of the load line is blank, and a test sets it on the line directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zip/io/records.h"

namespace zipio::testing {

// A load line from "state ZIP geo county city"; its other fields blank.
ZipLoadLine zip_line(std::string_view text);
// A county line from "state county name".
CountyLine county_line(std::string_view text);

// Creates "zipindx" and "cntyind" in ZIPOUT and adds the lines; false with the zip last error set
// (a duplicate key included).
[[nodiscard]] bool write_zip_record_files(const std::vector<ZipLoadLine>& zips, const std::vector<CountyLine>& counties);

class ZipFixture {
 public:
  ZipFixture& state(std::string_view line) { return text(states_, line); }
  ZipFixture& range(std::string_view line) { return text(ranges_, line); }
  ZipFixture& exception(std::string_view line) { return text(exceptions_, line); }
  ZipFixture& zip(std::string_view text) { return add(zip_line(text)); }
  ZipFixture& add(const ZipLoadLine& line) {
    zips_.push_back(line);
    return *this;
  }
  ZipFixture& county(std::string_view text) {
    counties_.push_back(county_line(text));
    return *this;
  }

  // "zipstapd", "zipvalzp" and "zpexseq" into ZIPIN; false when a file cannot be written.
  [[nodiscard]] bool write_text_files() const;
  [[nodiscard]] bool write_record_files() const { return write_zip_record_files(zips_, counties_); }
  [[nodiscard]] bool write() const { return write_text_files() && write_record_files(); }

 private:
  ZipFixture& text(std::vector<std::string>& to, std::string_view line) {
    to.emplace_back(line);
    return *this;
  }

  std::vector<std::string> states_, ranges_, exceptions_;
  std::vector<ZipLoadLine> zips_;
  std::vector<CountyLine> counties_;
};

}  // namespace zipio::testing
