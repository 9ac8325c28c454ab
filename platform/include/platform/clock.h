// The local clock: the date and time of day as the system's code stamps its runs with.
//
// Tests fix it: with FIXED_LOCAL_TIME set to "YYYY-MM-DD HH:MM:SS" every call gives that time. A
// value that is not such a time (or names no real date) is ignored and the real clock answers.
#pragma once

namespace platform {

struct LocalTime {
  int year;    // four digits
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;
  int second;
};

LocalTime local_time();

}  // namespace platform
