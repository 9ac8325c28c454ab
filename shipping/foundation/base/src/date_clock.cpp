// The system clock as a DateRec: reading the local time and setting the clock.
#include <cerrno>
#include <ctime>

#include "foundation/base/date.h"

namespace foundation {

void date_now(DateRec* date) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  date->year = static_cast<int16_t>(local.tm_year + 1900);
  date->month = static_cast<int16_t>(local.tm_mon + 1);
  date->day = static_cast<int16_t>(local.tm_mday);
  date->hour = static_cast<int16_t>(local.tm_hour);
  date->minute = static_cast<int16_t>(local.tm_min);
  date->second = static_cast<int16_t>(local.tm_sec);
  date->day_of_week = static_cast<int16_t>(local.tm_wday + 1);
}

int date_set_clock(const DateRec& date) {
  if (!date_is_valid(date) || date.second < 0 || date.second > 59) return EINVAL;
  tm universal{};
  universal.tm_year = date.year - 1900;
  universal.tm_mon = date.month - 1;
  universal.tm_mday = date.day;
  universal.tm_hour = date.hour;
  universal.tm_min = date.minute;
  universal.tm_sec = date.second;
  timespec when{timegm(&universal), 0};
  return clock_settime(CLOCK_REALTIME, &when) == 0 ? 0 : errno;
}

}  // namespace foundation
