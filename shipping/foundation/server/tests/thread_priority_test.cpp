// The raised priority lasts while the guard lives and only on its thread.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <thread>

#include "foundation/server/thread_priority.h"

namespace {

int level_of(int thread) {
  errno = 0;
  return ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
}

int this_thread() { return static_cast<int>(::syscall(SYS_gettid)); }

TEST(HighPriority, RaisesThisThreadWhereAllowedAndRestoresIt) {
  const int thread = this_thread();
  const int before = level_of(thread);
  // A thread that runs beside the request keeps its level.
  std::promise<void> raised;
  std::promise<int> other_level;
  std::thread other([&] {
    raised.get_future().wait();
    other_level.set_value(level_of(this_thread()));
  });
  {
    foundation::HighPriority high;
    const int inside = level_of(thread);
    // Unprivileged processes may not raise themselves: the level then stays.
    EXPECT_TRUE(inside == before - 2 || inside == before) << inside;
    raised.set_value();
    EXPECT_EQ(other_level.get_future().get(), before);
  }
  other.join();
  EXPECT_EQ(level_of(thread), before);
}

}  // namespace
