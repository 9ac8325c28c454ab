// A job's listing: a text file opened by its bare name in the current directory, and the pager
// that breaks it into pages with a header on each.
//
// Nothing reads a listing by offset, so lines end in a line feed alone. A page begins with a form
// feed, except the first one unless the job asks for it, then the job's header, whose lines count
// towards the page; a line that would take the count past the page length begins a new page.
#pragma once

#include <cstdio>
#include <functional>
#include <utility>
#include <string_view>

namespace jobframe {

class Listing {
 public:
  Listing() = default;
  ~Listing() { close(); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // Opens name for writing ("w": an older listing is replaced); false when it cannot be.
  [[nodiscard]] bool open(const char* name);
  bool is_open() const { return file_ != nullptr; }
  // Writes text as it stands; nothing once closed. False when the write failed.
  bool write(std::string_view text);
  // False when a write or the close failed since the open.
  bool close();

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

class Pager {
 public:
  struct Setup {
    int page_lines = 54;            // counted lines a page holds, the header's included
    bool form_feed_first = false;   // the first page starts with a form feed too
  };
  // Prints the header of page (from 1) into the listing and gives the lines it counts as.
  using Header = std::function<int(Listing& listing, int page)>;

  Pager(Listing& listing, Setup setup, Header header)
      : listing_(listing), setup_(setup), header_(std::move(header)) {}

  // Room for lines more lines on this page: a new page when they would not fit, or when no page
  // has begun.
  void reserve(int lines);
  // One line (text without its line end) on the current page.
  void line(std::string_view text);
  // Text as it stands on the current page, counted as lines lines, without a page test.
  void write(std::string_view text, int lines);
  void new_page();

  int page() const { return page_; }
  int count() const { return count_; }

 private:
  Listing& listing_;
  Setup setup_;
  Header header_;
  int page_ = 0;
  int count_ = 0;
};

}  // namespace jobframe
