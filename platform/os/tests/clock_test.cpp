// The local clock and the fixed time tests set through FIXED_LOCAL_TIME.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using platform::LocalTime;
using platform::local_time;

class FixedClock : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("FIXED_LOCAL_TIME"); }
};

TEST_F(FixedClock, TheSettingFixesEveryField) {
  setenv("FIXED_LOCAL_TIME", "2024-02-29 07:05:09", 1);
  const LocalTime t = local_time();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 7);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 9);
}

// A setting that is not a real time leaves the real clock in charge.
TEST_F(FixedClock, MalformedSettingsAreIgnored) {
  const char* bad[] = {"",  "2024-02-30 07:05:09", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                       "2024-01-01 24:00:00", "2024-01-01 00:00", "2024-01-01 00:00:00 extra", "yesterday"};
  for (const char* value : bad) {
    setenv("FIXED_LOCAL_TIME", value, 1);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const LocalTime t = local_time();
    EXPECT_EQ(t.year, local.tm_year + 1900) << value;
    EXPECT_GE(t.month, 1) << value;
    EXPECT_LE(t.month, 12) << value;
  }
}

}  // namespace
