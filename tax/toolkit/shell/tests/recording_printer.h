// A printer that keeps the pages it was given, for the tests of report printing.
#pragma once

#include <string>
#include <vector>

#include "shell/print_report.h"

namespace shell::testing {

class RecordingPrinter : public ListingPrinter {
 public:
  bool Begin(const std::string& font_name, double size, int16_t page_orientation) override {
    begun = true;
    font = font_name;
    point_size = size;
    orientation = page_orientation;
    // Starts every document with one empty page and drops the pages of the one before. PrintLine
    // appends to the last page, so Begin has to come first; without it there is no page to append
    // to.
    pages.assign(1, {});
    return true;
  }
  void NewPage() override { pages.emplace_back(); }
  void PrintLine(const std::string& line) override { pages.back().push_back(line); }
  bool End() override {
    // With fail_end set, ended stays false, while the pages already recorded are kept for
    // inspection.
    ended = !fail_end;
    return !fail_end;
  }
  std::string error() const override { return "The printer refused the document."; }

  bool begun = false;
  bool ended = false;
  bool fail_end = false;
  std::string font;
  double point_size = 0;
  int16_t orientation = 0;
  std::vector<std::vector<std::string>> pages;
};

}  // namespace shell::testing
