// Lines of the manifest into its spool job. The first failed write sticks: later lines are not
// written, and the status tells the build that the report is lost.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/server/print_spool.h"

namespace exproll {

inline constexpr int kReportWidth = 132;

class ReportWriter {
 public:
  explicit ReportWriter(SpoolJob& job) : job_(job) {}

  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void text(const std::string& text);
  void blank();
  // The text centred in the report's width.
  void centred(const char* text);
  // A line of count copies of the character.
  void rule(char character, int count = kReportWidth);
  void command(uint8_t code);
  void new_page();

  bool page_full() const { return spool_page_full(job_) != 0; }
  int page() const { return job_.page; }
  // 0, or 50 "File write failure" after a failed write.
  int16_t status() const;

 private:
  void check(int written);

  SpoolJob& job_;
  bool failed_ = false;
};

// Cents as the manifest prints them: the amount with its two decimals, the sign before the whole
// part, right-aligned in 10 (where "%7ld.%02lu" stood) or alone.
std::string cents_field(long cents);
std::string cents_text(long cents);
// The text centred in width characters (cut to it).
std::string centred_in(const std::string& text, size_t width);

}  // namespace exproll
