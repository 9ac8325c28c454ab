// The one-job-at-a-time rule of a job library, and the wall no exception passes on its way out
// of an export.
#pragma once

#include <cstdint>
#include <mutex>

namespace jobframe {

// Each job library links its own copy of the frame, so this is one lock per library.
std::mutex& job_library_lock();

// Runs a job under the library's lock; a job that throws (out of memory) gives 0, its run's
// destructors having put the cursor back and closed what it held.
template <typename Job>
std::uint32_t run_job(Job job) noexcept {
  try {
    std::lock_guard<std::mutex> hold(job_library_lock());
    return job();
  } catch (...) {
    return 0;
  }
}

}  // namespace jobframe
