// The update log LVupdate.log in QLTIN: the run's heading, one line per company handled and the
// error lines. Lines end in CR LF.
#pragma once

#include <string>
#include <vector>

#include "platform/os.h"

namespace adminlib::detail {

class UpdateLog {
 public:
  UpdateLog() = default;
  ~UpdateLog();
  UpdateLog(const UpdateLog&) = delete;
  UpdateLog& operator=(const UpdateLog&) = delete;

  // Opens the log afresh for mode 'O', else for appending, and writes the heading up to the
  // counts line and the empty line after it. remove is 0 but for the base files.
  bool open(const char* operation, const std::vector<std::string>& ids, int count, const char* type, char mode,
            char remove = 0);
  bool line(const std::string& text);
  // "%8s%-20.20s %s" with the time.
  bool company(const std::string& id);
  bool close();
  // False once a write failed.
  bool ok() const { return ok_; }

 private:
  int fd_ = -1;
  bool ok_ = true;
  std::string path_;
};

// Local time "%.4d/%.2d/%.2d, %.2d:%.2d:%.2d".
std::string log_time();

}  // namespace adminlib::detail
