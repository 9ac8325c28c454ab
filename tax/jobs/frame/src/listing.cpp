// The listing file and its pages.
#include "jobs/frame/listing.h"

namespace jobframe {

// Writes a job's text to a file and breaks it into pages. A failed write is remembered until the
// next open(), so Pager can ignore write results and close() still reports them. Pager starts at
// page 0, which makes the first reserve() or line() print a header.
bool Listing::open(const char* name) {
  close();
  failed_ = false;
  file_ = std::fopen(name, "w");
  if (file_ == nullptr) return false;
  // A listing line per record: fewer, larger writes.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  return true;
}

bool Listing::write(std::string_view text) {
  if (file_ == nullptr) return false;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
  return !failed_;
}

bool Listing::close() {
  if (file_ == nullptr) return !failed_;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void Pager::reserve(int lines) {
  // With 54 lines a page, a count of 53 takes one more line and 54 begins a new page.
  if (page_ == 0 || count_ + lines > setup_.page_lines) new_page();
}

void Pager::line(std::string_view text) {
  reserve(1);
  listing_.write(text);
  listing_.write("\n");
  ++count_;
}

void Pager::write(std::string_view text, int lines) {
  listing_.write(text);
  count_ += lines;
}

void Pager::new_page() {
  ++page_;
  if (page_ > 1 || setup_.form_feed_first) listing_.write("\f");
  count_ = header_(listing_, page_);
}

}  // namespace jobframe
