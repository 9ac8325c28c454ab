/*
 * Breaks report lines into pages: line() starts a page when none has begun or the current one is
 * full, and start_page() runs the heading callback. The heading itself writes through line(),
 * where in_heading_ prevents a page start from within a page start.
 */
#include "ups/charts/report_pages.h"

namespace ups {

bool ReportPager::start_page() {
  // The first page needs no new_page() call on the writer.
  if (started_ && !writer_.new_page()) return false;
  started_ = true;
  ++page_;
  count_ = 0;
  in_heading_ = true;
  bool ok = !heading_ || heading_(*this);
  in_heading_ = false;
  return ok;
}

bool ReportPager::line(const std::string& text) {
  if (!in_heading_ && (!started_ || count_ >= lines_per_page_) && !start_page()) return false;
  ++count_;
  // Trailing blanks are dropped; a line of blanks goes out empty.
  size_t end = text.find_last_not_of(' ');
  return writer_.line(end == std::string::npos ? std::string() : text.substr(0, end + 1));
}

}  // namespace ups
