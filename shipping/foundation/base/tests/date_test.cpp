// DateLong encoding and arithmetic, checked against the worked examples and against the C
// library's own calendar (timegm, gmtime) over every day a DateLong holds.
#include "foundation/base/date.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cstdlib>

namespace foundation {
namespace {

// Pins down the DateLong layout and the arithmetic on it. The upper 16 bits hold a day number that
// starts at 1 on 1 January 1980; below it come the hour in one byte and the minute in the next.
// The tests build records with this helper, turn them into DateLong values and compare them with
// hand-worked numbers or with the C library.
DateRec make(int year, int month, int day, int hour = 0, int minute = 0) {
  return DateRec{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                 static_cast<int16_t>(hour), static_cast<int16_t>(minute), 0, 0};
}

TEST(Dates, WorkedExamples) {
  EXPECT_EQ(date_to_long(make(1980, 1, 1)), 0x10000u);
  EXPECT_EQ(date_day_number(date_to_long(make(1980, 12, 31))), 366);
  EXPECT_EQ(date_day_number(date_to_long(make(1981, 1, 1))), 367);
  // The 20 years from 1980 to 1999 have 7300 + 5 leap days, and 29 February is day 60 of its year:
  // 7365.
  EXPECT_EQ(date_day_number(date_to_long(make(2000, 2, 29))), 7365);
  EXPECT_EQ(date_to_long(make(1998, 2, 5, 10, 7)) & 0xFFFF, 10u * 256 + 7);
  // 89 years of 365 days, 23 leap days and 259 days of 2069 add up to 32767, the largest signed
  // 16-bit number.
  EXPECT_EQ(date_day_number(date_to_long(make(2069, 9, 16))), kLastDayNumber);
}

TEST(Dates, DayOneIsATuesday) {
  DateRec date;
  date_from_long(0x10000, &date);
  EXPECT_EQ(date.year, 1980);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  // Weekdays count from Sunday as 1, so Tuesday is 3.
  EXPECT_EQ(date.day_of_week, 3);
}

TEST(Dates, LeapYears) {
  EXPECT_EQ(is_leap_year(2000), 1);
  EXPECT_EQ(is_leap_year(1900), 0);
  EXPECT_EQ(is_leap_year(1996), 1);
  EXPECT_EQ(is_leap_year(1999), 0);
  EXPECT_TRUE(date_is_valid(make(2000, 2, 29)));
  EXPECT_FALSE(date_is_valid(make(1999, 2, 29)));
}

TEST(Dates, ImpossibleDatesAreNotValid) {
  // The last two entries are real calendar days that lie just outside the range, one before its
  // first day and one after its last.
  const DateRec impossible[] = {make(1998, 2, 30), make(1998, 13, 1), make(1998, 0, 1), make(1998, 4, 31),
                                make(1998, 1, 0), make(1998, 1, 1, 24, 0), make(1998, 1, 1, 0, 60),
                                make(1979, 12, 31), make(2069, 9, 17)};
  for (const DateRec& date : impossible) EXPECT_FALSE(date_is_valid(date)) << date.year << "-" << date.month << "-" << date.day;
}

TEST(Dates, DayNumbersBeyondTheRangeGiveNoDate) {
  // Day numbers start at 1, so 0 is free to mean that there is no date.
  EXPECT_EQ(date_to_long(make(2069, 9, 17)), 0u);
  EXPECT_EQ(date_to_long(make(2100, 1, 1)), 0u);
}

TEST(Dates, EveryDayAgreesWithTheCLibraryCalendar) {
  tm epoch{};
  // tm_year counts from 1900, and tm_mon stays 0, which is January.
  epoch.tm_year = 80;
  epoch.tm_mday = 1;
  time_t start = timegm(&epoch);
  for (int n = 1; n <= kLastDayNumber; ++n) {
    // Day 1 is the start itself, hence n - 1. timegm and gmtime_r work in UTC, so a day is 86400
    // seconds with no daylight-saving shifts.
    time_t when = start + static_cast<time_t>(n - 1) * 86400;
    tm day{};
    gmtime_r(&when, &day);
    // The time changes with n so that a mix-up between the day half and the time half of the value
    // would show.
    DateRec date = make(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, n % 24, n % 60);
    DateLong value = date_to_long(date);
    ASSERT_EQ(date_day_number(value), n);
    DateRec back;
    date_from_long(value, &back);
    ASSERT_EQ(back.year, date.year);
    ASSERT_EQ(back.month, date.month);
    ASSERT_EQ(back.day, date.day);
    ASSERT_EQ(back.hour, n % 24);
    ASSERT_EQ(back.minute, n % 60);
    // A DateLong has no room for seconds, so they come back as 0.
    ASSERT_EQ(back.second, 0);
    ASSERT_EQ(back.day_of_week, day.tm_wday + 1) << n;
  }
}

TEST(Dates, Arithmetic) {
  DateLong first = date_to_long(make(1998, 3, 15, 9, 30));
  EXPECT_EQ(date_month_start(first), date_day_number(date_to_long(make(1998, 3, 1))));
  DateLong later = date_add_days(first, 20);
  EXPECT_EQ(date_day_number(later), date_day_number(first) + 20);
  EXPECT_EQ(later & 0xFFFF, first & 0xFFFF);
  EXPECT_EQ(date_add_days(later, -20), first);
  EXPECT_EQ(date_days_between(first, later), 20);
  // A span that runs backwards counts as 0, not as a negative number.
  EXPECT_EQ(date_days_between(later, first), 0);
  EXPECT_EQ(date_days_between(first, first), 0);
}

TEST(Dates, CompareLooksAtDaysOnly) {
  DateLong morning = date_to_long(make(1998, 3, 15, 8, 0));
  DateLong evening = date_to_long(make(1998, 3, 15, 20, 59));
  DateLong next = date_to_long(make(1998, 3, 16, 0, 0));
  EXPECT_EQ(date_compare(&morning, &evening), 0);
  EXPECT_EQ(date_compare(&evening, &next), -1);
  EXPECT_EQ(date_compare(&next, &morning), 1);
  DateLong values[] = {next, morning, date_to_long(make(1990, 1, 1))};
  // The comparison takes pointers and has the signature qsort expects, so it can be passed
  // directly.
  std::qsort(values, 3, sizeof(DateLong), date_compare);
  EXPECT_EQ(values[0], date_to_long(make(1990, 1, 1)));
  EXPECT_EQ(values[2], next);
}

}  // namespace
}  // namespace foundation
