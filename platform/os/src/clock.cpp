// The local clock, or the time FIXED_LOCAL_TIME names.
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool parse_fixed(const char* text, LocalTime& out) {
  LocalTime t{};
  int used = 0;
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &used) != 6 ||
      text[used] != '\0')
    return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1) return false;
  const int days = kDays[t.month - 1] + (t.month == 2 && is_leap(t.year) ? 1 : 0);
  if (t.day > days || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  out = t;
  return true;
}

}  // namespace

LocalTime local_time() {
  LocalTime fixed;
  if (const char* setting = std::getenv("FIXED_LOCAL_TIME"); setting != nullptr && parse_fixed(setting, fixed))
    return fixed;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace platform
