// Where a chart report writes: text lines and page breaks, into a spool job in a server and into
// a list in tests. The pager counts the lines of a page and writes its heading at every start.
#pragma once

#include <functional>
#include <string>

namespace ups {

class ReportWriter {
 public:
  virtual ~ReportWriter() = default;
  [[nodiscard]] virtual bool line(const std::string& text) = 0;
  [[nodiscard]] virtual bool new_page() = 0;
};

class ReportPager {
 public:
  // heading writes the page's first lines through line(); page() tells which page it is.
  ReportPager(ReportWriter& writer, int lines_per_page, std::function<bool(ReportPager&)> heading)
      : writer_(writer), lines_per_page_(lines_per_page), heading_(std::move(heading)) {}

  // Writes the line without its trailing blanks, first starting a page when none is started or
  // the page is full.
  [[nodiscard]] bool line(const std::string& text);
  // Makes the page count as full: the next line starts a new one.
  void end_page() {
    if (started_) count_ = lines_per_page_;
  }
  // Lines left on the page (before the first page: none).
  int room() const { return started_ ? lines_per_page_ - count_ : 0; }
  int page() const { return page_; }

 private:
  [[nodiscard]] bool start_page();

  ReportWriter& writer_;
  int lines_per_page_;
  std::function<bool(ReportPager&)> heading_;
  bool started_ = false;
  bool in_heading_ = false;
  int page_ = 0;
  int count_ = 0;
};

}  // namespace ups
