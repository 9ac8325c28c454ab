// A job's lock files: each held open with a write lock of its own open file description on the
// whole file (shell::ReportLock), so that another program (or another open in this one) is
// refused until the holder closes it. A file held elsewhere is tried again every 30 ms; after the
// sixth failed retry in a row the caller says whether to go on waiting. The files are never
// deleted and are released by closing, the last taken first. A caller may ask after another count.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/report_lock.h"

namespace job_kit {

inline constexpr int kLockRetries = 6;
inline constexpr std::chrono::milliseconds kLockRetryPause{30};

// The pause between retries; tests count the pauses instead of sleeping.
class RetryClock {
 public:
  virtual ~RetryClock() = default;
  virtual void Pause(std::chrono::milliseconds pause) = 0;
};

// The system's sleep.
RetryClock& SystemRetryClock();

class JobLocks {
 public:
  enum class Outcome { taken, given_up, failed };

  explicit JobLocks(RetryClock& clock = SystemRetryClock()) : clock_(clock) {}
  ~JobLocks() { ReleaseAll(); }
  JobLocks(const JobLocks&) = delete;
  JobLocks& operator=(const JobLocks&) = delete;

  // Takes path. keep_waiting is asked after every retries-th failed retry in a row: true
  // retries on, false gives up. failed: the file could not be opened or locked for another
  // reason (error()).
  Outcome Take(const std::string& path, const std::function<bool()>& keep_waiting, int retries = kLockRetries);
  // Closes every file taken, the last one first.
  void ReleaseAll();
  int error() const { return error_; }
  size_t held() const { return held_.size(); }

 private:
  RetryClock& clock_;
  std::vector<std::unique_ptr<shell::ReportLock>> held_;
  int error_ = 0;
};

}  // namespace job_kit
