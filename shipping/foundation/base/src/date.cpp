// DateLong encoding, its arithmetic and the calendar rules.
#include "foundation/base/date.h"

namespace foundation {
namespace {

constexpr int kEpochYear = 1980;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int year_length(int year) { return is_leap_year(year) ? 366 : 365; }

}  // namespace

int is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

int days_in_month(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[month - 1] + (month == 2 ? is_leap_year(year) : 0);
}

bool date_is_valid(const DateRec& date) {
  if (date.year < kEpochYear || date.day < 1 || date.day > days_in_month(date.year, date.month)) return false;
  if (date.hour < 0 || date.hour > 23 || date.minute < 0 || date.minute > 59) return false;
  return date_to_long(date) != 0;
}

DateLong date_to_long(const DateRec& date) {
  int32_t days = 0;
  for (int year = kEpochYear; year < date.year; ++year) days += year_length(year);
  for (int month = 1; month < date.month && month <= 12; ++month) days += days_in_month(date.year, month);
  int32_t day_number = days + date.day;
  if (day_number < 0 || day_number > kLastDayNumber) return 0;
  uint32_t time = (static_cast<uint32_t>(date.hour) & 0xFF) << 8 | (static_cast<uint32_t>(date.minute) & 0xFF);
  return static_cast<DateLong>(day_number) << 16 | time;
}

void date_from_long(DateLong value, DateRec* date) {
  date->minute = static_cast<int16_t>(value & 0xFF);
  date->hour = static_cast<int16_t>(value >> 8 & 0xFF);
  date->second = 0;
  int n = date_day_number(value);
  int day_of_week = (n + 1) % 7;
  if (day_of_week < 0) day_of_week += 7;
  date->day_of_week = static_cast<int16_t>(day_of_week + 1);
  int year = kEpochYear;
  while (n > year_length(year)) n -= year_length(year++);
  int month = 1;
  while (month < 12 && n > days_in_month(year, month)) n -= days_in_month(year, month++);
  date->year = static_cast<int16_t>(year);
  date->month = static_cast<int16_t>(month);
  date->day = static_cast<int16_t>(n);
}

int16_t date_day_number(DateLong value) { return static_cast<int16_t>(value >> 16); }

int16_t date_month_start(DateLong value) {
  DateRec date;
  date_from_long(value, &date);
  date.day = 1;
  return date_day_number(date_to_long(date));
}

DateLong date_add_days(DateLong value, int32_t days) { return value + static_cast<uint32_t>(days) * 65536u; }

int32_t date_days_between(DateLong first, DateLong second) {
  int32_t from = date_day_number(first);
  int32_t to = date_day_number(second);
  return to > from ? to - from : 0;
}

int date_compare(const void* first, const void* second) {
  int16_t a = date_day_number(*static_cast<const DateLong*>(first));
  int16_t b = date_day_number(*static_cast<const DateLong*>(second));
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace foundation
