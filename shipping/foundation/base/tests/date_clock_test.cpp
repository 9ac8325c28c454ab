// Reading the clock, and refusals of setting it (the test never changes the real clock).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "foundation/base/date.h"

namespace foundation {
namespace {

// Compares date_now with the C library's local time, then checks that date_set_clock returns an
// errno value for impossible dates and for callers without the privilege.
TEST(DateClock, NowIsTheLocalTime) {
  time_t before = time(nullptr);
  DateRec now;
  date_now(&now);
  tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_EQ(now.month, local.tm_mon + 1);
  EXPECT_GE(now.day_of_week, 1);
  EXPECT_LE(now.day_of_week, 7);
  // 60 is allowed because a leap second can be reported that way.
  EXPECT_LE(now.second, 60);
}

TEST(DateClock, ImpossibleDateIsRefusedBeforeTheClockIsTouched) {
  EXPECT_EQ(date_set_clock(DateRec{1998, 2, 30, 0, 0, 0, 1}), EINVAL);
  EXPECT_EQ(date_set_clock(DateRec{1998, 2, 3, 0, 0, 61, 1}), EINVAL);
}

TEST(DateClock, UnprivilegedCallerGetsTheSystemError) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root is given up in the child only, so the test process keeps its rights. Status 100 marks a
    // failed setuid.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(100);
    // The error code reaches the parent as the exit status.
    _exit(date_set_clock(DateRec{1998, 2, 3, 4, 5, 6, 3}));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EPERM);
}

}  // namespace
}  // namespace foundation
