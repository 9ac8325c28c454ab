// The library's job lock.
#include "jobs/frame/job_library.h"

namespace jobframe {

std::mutex& job_library_lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace jobframe
