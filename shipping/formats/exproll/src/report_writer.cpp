// The manifest's lines.
#include "report_writer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "formats/frame/frame_status.h"
#include "foundation/base/decimal_text.h"

namespace exproll {

// Each write goes to the spool job and its result through check(), where anything but 1 sets
// failed_. From then on the writing methods do nothing and status() reports the failure, so a
// caller can write a whole report and ask once at the end. The free functions shape amounts and
// centred text into strings for such lines.
void ReportWriter::check(int written) {
  if (written != 1) failed_ = true;
}

void ReportWriter::line(const char* format, ...) {
  if (failed_) return;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(spool_line_buffer(job_), kSpoolLineSize, format, arguments);
  va_end(arguments);
  check(spool_write_line(job_));
}

// Passed through "%s" so that a percent sign in the text is not taken as a conversion.
void ReportWriter::text(const std::string& text) { line("%s", text.c_str()); }

void ReportWriter::blank() {
  if (!failed_) check(spool_blank_line(job_));
}

void ReportWriter::centred(const char* text) {
  const size_t length = std::strlen(text) < kReportWidth ? std::strlen(text) : kReportWidth;
  line("%*s%.*s", static_cast<int>((kReportWidth - length) / 2), "", static_cast<int>(length), text);
}

void ReportWriter::rule(char character, int count) { text(std::string(static_cast<size_t>(count), character)); }

void ReportWriter::command(uint8_t code) {
  if (!failed_) check(spool_control_line(job_, code));
}

void ReportWriter::new_page() {
  if (!failed_) check(spool_new_page(job_));
}

int16_t ReportWriter::status() const { return failed_ ? fmtframe::kStatusWriteFailed : 0; }

std::string cents_text(long cents) {
  char text[32];
  foundation::num_format_decimals(text, sizeof text, cents, 2);
  return text;
}

std::string cents_field(long cents) {
  char field[40];
  std::snprintf(field, sizeof field, "%10s", cents_text(cents).c_str());
  return field;
}

std::string centred_in(const std::string& text, size_t width) {
  const std::string cut = text.substr(0, width);
  // An odd remainder goes to the right: 5 characters in 10 get 2 blanks before and 3 after.
  const size_t left = (width - cut.size()) / 2;
  std::string out(left, ' ');
  out += cut;
  out.resize(width, ' ');
  return out;
}

}  // namespace exproll
