// Writing lines to a spool job and counting them on its page.
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/server/print_spool.h"
#include "platform/os.h"

namespace {

// Writes lines to the first handle of a spool job and keeps the page's line count in step with
// them. A caller fills the job's line buffer and then calls a write function. spool_write_line
// sends a buffer that begins with the control mark as a control line, whose code may change the
// count, and anything else as text behind the margin. The writers return 1 on success and 0 on
// failure, and page and line counts move only after the bytes are out.
constexpr char kControlMark = 0x10;
constexpr size_t kLongestLine = kSpoolLineSize - 1;

bool append(SpoolJob& job, const std::string& bytes) {
  if (job.handles[0] < 0 || !platform::write_all(job.handles[0], bytes.data(), bytes.size())) return false;
  job.bytes_written += static_cast<long>(bytes.size());
  return true;
}

void count_control(SpoolJob& job, uint8_t code) {
  switch (code) {
    case kSpoolNewPage:
      ++job.page;
      job.line_count = 0;
      break;
    case kSpoolLineBack:
      --job.line_count;
      break;
    case kSpoolCountedCode:
      ++job.line_count;
      break;
    default:
      break;
  }
}

// A text line at the margin given.
int write_text(SpoolJob& job, std::string_view text, int margin) {
  std::string bytes(static_cast<size_t>(margin), ' ');
  bytes.append(text);
  bytes += "\r\n";
  if (!append(job, bytes)) return 0;
  ++job.line_count;
  return 1;
}

}  // namespace

char* spool_line_buffer(SpoolJob& job) { return job.line; }

int spool_write_line(SpoolJob& job) {
  // Callers fill the buffer directly, so the last byte is forced to zero before the line is read
  // as a C string.
  job.line[kLongestLine] = '\0';
  if (job.line[0] == kControlMark) {
    const auto code = static_cast<uint8_t>(job.line[1]);
    if (!append(job, std::string{kControlMark, static_cast<char>(code), '\r', '\n'})) return 0;
    count_control(job, code);
    return 1;
  }
  return write_text(job, job.line, job.margin);
}

int spool_blank_line(SpoolJob& job) {
  job.line[0] = '\0';
  return spool_write_line(job);
}

int spool_center_line(SpoolJob& job) {
  job.line[kLongestLine] = '\0';
  std::string_view text(job.line);
  const size_t first = text.find_first_not_of(' ');
  text =
      first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  const int length = static_cast<int>(text.size());
  if (length <= job.width) {
    // The line is padded to the full width and an odd space goes right: width 80 and length 75
    // give 2 spaces left and 3 right.
    std::string centred(static_cast<size_t>((job.width - length) / 2), ' ');
    centred.append(text);
    centred.append(static_cast<size_t>((job.width - length + 1) / 2), ' ');
    return write_text(job, centred, job.margin);
  }
  if (length > job.width + 2 * job.margin) return 0;
  // Text wider than the page borrows from both margins. With width 80, margin 5 and length 85 the
  // margin becomes 5 - 6 / 2 = 2. The limit above, here 90, keeps it from going below 0.
  return write_text(job, text, job.margin - (length - job.width + 1) / 2);
}

int spool_control_line(SpoolJob& job, uint8_t code) {
  job.line[0] = kControlMark;
  job.line[1] = static_cast<char>(code);
  job.line[2] = '\0';
  return spool_write_line(job);
}

int spool_new_page(SpoolJob& job) { return spool_control_line(job, kSpoolNewPage); }
int spool_control_2(SpoolJob& job) { return spool_control_line(job, kSpoolLineBack); }
int spool_control_8(SpoolJob& job) { return spool_control_line(job, kSpoolCountedCode); }

int spool_page_full(const SpoolJob& job) { return job.line_count >= job.lines_per_page; }

// Nothing is written: the page merely counts as full until a new page control sets the count back
// to 0.
void spool_end_page(SpoolJob& job) { job.line_count = job.lines_per_page; }
