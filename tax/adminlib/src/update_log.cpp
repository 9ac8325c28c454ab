// Writing the update log.
#include "update_log.h"

#include <cstdio>
#include <ctime>

#include "adminlib/toolkit_errors.h"
#include "update_file.h"

namespace adminlib::detail {

// Writes the run log through a single descriptor, from the heading through the company and error
// lines to the close. The log must be opened first, since a line sent to an unopened log is
// dropped and returns false. A failed write sets a lasting flag: later lines are skipped, and the
// final close still returns false.
std::string log_time() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char text[80];
  std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d, %.2d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

// The result is lost here, so a caller that needs it calls close() first; the second call then
// finds no descriptor and does nothing.
UpdateLog::~UpdateLog() { close(); }

bool UpdateLog::open(const char* operation, const std::vector<std::string>& ids, int count, const char* type,
                     char mode, char remove) {
  taxdata::PathBuffer path;
  if (!update_path("LVupdate.log", path)) return false;
  path_ = path;
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == 'O' ? O_TRUNC : O_APPEND);
  fd_ = platform::os().open(path, flags, 0644);
  if (fd_ < 0) {
    toolkit_set_error(taxdata::io_kind::file, taxdata::IoOp::opening, __LINE__, "fcutils", path, 0);
    return false;
  }
  char text[128];
  line("");
  line(std::string(operation) + " started: " + log_time());
  line("Merchants:");
  if (count == 0) {
    std::snprintf(text, sizeof text, "%28s", "ALL");
    line(text);
  }
  for (const std::string& id : ids) {
    // Right-aligned in 28 columns and cut to 20 characters, so the ids end in the same column as
    // "ALL".
    std::snprintf(text, sizeof text, "%28.20s", id.c_str());
    line(text);
  }
  if (remove != 0)
    std::snprintf(text, sizeof text, "Count: %.5d  FileType: %.3s  Overwrite: %c  Remove: %c", count, type, mode,
                  remove);
  else
    std::snprintf(text, sizeof text, "Count: %.5d  FileType: %.3s  Overwrite: %c", count, type, mode);
  line(text);
  return line("");
}

bool UpdateLog::line(const std::string& text) {
  if (fd_ < 0 || !ok_) return false;
  const std::string bytes = text + "\r\n";
  ok_ = platform::write_all(fd_, bytes.data(), bytes.size());
  if (!ok_) toolkit_set_error(taxdata::io_kind::file, taxdata::IoOp::writing, __LINE__, "fcutils", path_.c_str(), 0);
  return ok_;
}

bool UpdateLog::company(const std::string& id) {
  char text[96];
  std::snprintf(text, sizeof text, "%8s%-20.20s %s", "", id.c_str(), log_time().c_str());
  return line(text);
}

bool UpdateLog::close() {
  if (fd_ < 0) return ok_;
  const int rc = platform::os().close(fd_);
  // Cleared before the result is looked at, so a failed close is not tried again on the same
  // descriptor.
  fd_ = -1;
  if (rc != 0) {
    toolkit_set_error(taxdata::io_kind::file, taxdata::IoOp::closing, __LINE__, "fcutils", path_.c_str(), 0);
    ok_ = false;
  }
  return ok_;
}

}  // namespace adminlib::detail
