#include "foundation/server/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace foundation {
namespace {
constexpr int kSteps = 2;  // the highest level of the normal class

// A thread's id never changes: asked once, not at every request.
int this_thread() {
  thread_local const int id = static_cast<int>(::syscall(SYS_gettid));
  return id;
}
}  // namespace

HighPriority::HighPriority() : thread_(this_thread()) {
  errno = 0;
  saved_ = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread_));
  if (errno != 0) return;
  raised_ = ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread_), saved_ - kSteps) == 0;
}

HighPriority::~HighPriority() {
  if (raised_) ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread_), saved_);
}

}  // namespace foundation
