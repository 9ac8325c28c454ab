#include "masters/job_kit/lock_files.h"

#include <time.h>

#include <cerrno>

namespace job_kit {
namespace {

class SleepingClock : public RetryClock {
 public:
  void Pause(std::chrono::milliseconds pause) override {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(pause).count();
    timespec left{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }
};

}  // namespace

RetryClock& SystemRetryClock() {
  static SleepingClock clock;
  return clock;
}

JobLocks::Outcome JobLocks::Take(const std::string& path, const std::function<bool()>& keep_waiting,
                                 int retries_before_asking) {
  auto lock = std::make_unique<shell::ReportLock>();
  int retries = 0;
  while (true) {
    const shell::ReportLock::Attempt attempt = lock->TryTake(path);
    if (attempt == shell::ReportLock::Attempt::taken) break;
    if (attempt == shell::ReportLock::Attempt::failed) {
      error_ = lock->error();
      return Outcome::failed;
    }
    if (retries >= retries_before_asking) {
      if (!keep_waiting()) return Outcome::given_up;
      retries = 0;
    }
    clock_.Pause(kLockRetryPause);
    ++retries;
  }
  error_ = 0;
  held_.push_back(std::move(lock));
  return Outcome::taken;
}

void JobLocks::ReleaseAll() {
  while (!held_.empty()) {
    held_.back()->Release();
    held_.pop_back();
  }
}

}  // namespace job_kit
