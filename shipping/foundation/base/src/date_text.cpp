// Dates as texts: the month and day names, the fifteen output layouts and the input layouts.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "foundation/base/date.h"

namespace foundation {
namespace {

constexpr size_t kNameSlot = 4;  // three characters and the terminator

char g_month_names[13][kNameSlot] = {"---", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
char g_day_names[8][kNameSlot] = {"---", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

const char* month_name(int month) { return g_month_names[month >= 1 && month <= 12 ? month : 0]; }
const char* day_name(int day_of_week) { return g_day_names[day_of_week >= 1 && day_of_week <= 7 ? day_of_week : 0]; }

void set_names(char (*slots)[kNameSlot], const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    std::strncpy(slots[i + 1], names[i] != nullptr ? names[i] : "", kNameSlot - 1);
    slots[i + 1][kNameSlot - 1] = '\0';
  }
}

int day_of_year(const DateRec& date) {
  DateRec first = date;
  first.month = 1;
  first.day = 1;
  return date_day_number(date_to_long(date)) - date_day_number(date_to_long(first)) + 1;
}

// Reads a decimal integer the way the C library's atoi does, within [p, end): leading white
// space, a sign, then digits up to the first other character. Saturates instead of overflowing.
const char* read_integer(const char* p, const char* end, long* value) {
  while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  long magnitude = 0;
  while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
    if (magnitude < INT_MAX) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  *value = negative ? -magnitude : magnitude;
  return p;
}

// The integer in the characters from position first (counted from 1) for count characters, or
// to the end of the text when count is 0.
long field(const char* text, size_t first, size_t count) {
  size_t length = std::strlen(text);
  if (first > length) return 0;
  const char* begin = text + first - 1;
  const char* end = count == 0 || first - 1 + count > length ? text + length : begin + count;
  long value;
  read_integer(begin, end, &value);
  return value;
}

long full_year(long two_digits) { return two_digits >= 90 ? 1900 + two_digits : 2000 + two_digits; }

bool fits_short(long value) { return value >= SHRT_MIN && value <= SHRT_MAX; }

DateLong make_date(long year, long month, long day) {
  if (!fits_short(year) || !fits_short(month) || !fits_short(day)) return 0;
  DateRec date{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 0, 0, 0, 0};
  return date_is_valid(date) ? date_to_long(date) : 0;
}

// A number after white space, as "%hd" reads it: at least one digit.
const char* read_number_field(const char* p, const char* end, long* value) {
  const char* start = p;
  p = read_integer(p, end, value);
  return p > start && std::isdigit(static_cast<unsigned char>(p[-1])) ? p : nullptr;
}

DateLong parse_separated(const char* text) {
  const char* end = text + std::strlen(text);
  long parts[3];
  const char* p = text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      const char* before = p;
      while (p < end && (*p == '/' || *p == '-')) ++p;
      if (p == before) return 0;
    }
    if ((p = read_number_field(p, end, &parts[i])) == nullptr) return 0;
  }
  long year = parts[2];
  if (year < 0) return 0;
  return make_date(year < 100 ? full_year(year) : year, parts[0], parts[1]);
}

DateLong parse_time(const char* text) {
  const char* end = text + std::strlen(text);
  long hour, minute;
  const char* p = read_number_field(text, end, &hour);
  if (p == nullptr || p == end || *p != ':' || read_number_field(p + 1, end, &minute) == nullptr) return 0;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return 0;
  return static_cast<DateLong>(hour) << 8 | static_cast<DateLong>(minute);
}

DateLong parse_month_name(const char* text) {
  const char* end = text + std::strlen(text);
  const char* p = text;
  while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* name = p;
  while (p < end && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  size_t name_length = static_cast<size_t>(p - name);
  long day, year;
  if (name_length == 0 || (p = read_number_field(p, end, &day)) == nullptr ||
      read_number_field(p, end, &year) == nullptr)
    return 0;
  for (int month = 0; month <= 12; ++month)
    if (std::strlen(g_month_names[month]) == name_length && std::memcmp(name, g_month_names[month], name_length) == 0)
      return make_date(year, month, day);
  return 0;
}

DateLong parse_day_of_year(const char* text) {
  long year = full_year(field(text, 1, 2));
  long day = field(text, 3, 0);
  if (day < 1 || day > (is_leap_year(static_cast<int>(year)) ? 366 : 365)) return 0;
  long month = 1;
  while (day > days_in_month(static_cast<int>(year), static_cast<int>(month)))
    day -= days_in_month(static_cast<int>(year), static_cast<int>(month++));
  return make_date(year, month, day);
}

}  // namespace

void date_set_month_names(const char* const names[12]) { set_names(g_month_names, names, 12); }
void date_set_day_names(const char* const names[7]) { set_names(g_day_names, names, 7); }

char* date_format(int layout, DateLong value, const DateRec* date, char* out, size_t size) {
  if (out == nullptr || size == 0) return out;
  DateRec d;
  if (value != 0 || date == nullptr)
    date_from_long(value, &d);
  else
    d = *date;
  int year = d.year, month = d.month, day = d.day, yy = d.year % 100;
  switch (layout) {
    case 1: std::snprintf(out, size, "%s, %s %d, %d", day_name(d.day_of_week), month_name(month), day, year); break;
    case 2: std::snprintf(out, size, "%02d%s%02d", day, month_name(month), yy); break;
    case 3: std::snprintf(out, size, "%02d%02d%02d", month, day, yy); break;
    case 4: std::snprintf(out, size, "%s", day_name(d.day_of_week)); break;
    case 5: std::snprintf(out, size, "%d/%d/%02d", month, day, yy); break;
    case 6: std::snprintf(out, size, "%d:%02d", d.hour, d.minute); break;
    case 7: std::snprintf(out, size, "%s %d, %d", month_name(month), day, year); break;
    case 8:
      std::snprintf(out, size, "%s, %s %d, %d %d:%02d", day_name(d.day_of_week), month_name(month), day, year, d.hour,
                    d.minute);
      break;
    case 9: std::snprintf(out, size, "%s %2d, %d", month_name(month), day, year); break;
    case 10: std::snprintf(out, size, "%02d%02d%02d", yy, month, day); break;
    case 11: std::snprintf(out, size, "%4d%02d%02d", year, month, day); break;
    case 12: std::snprintf(out, size, "%d/%d/%d", month, day, year); break;
    case 13: std::snprintf(out, size, "%02d%02d%4d", month, day, year); break;
    case 14: std::snprintf(out, size, "%02d-%02d-%04d", month, day, year); break;
    case 15: std::snprintf(out, size, "%02d%03d", yy, day_of_year(d)); break;
    default: out[0] = '\0'; break;
  }
  return out;
}

char* date_format_default(const DateRec& date, char* out, size_t size) { return date_format(1, 0, &date, out, size); }

DateLong date_parse(int layout, const char* text) {
  if (text == nullptr) return 0;
  switch (layout) {
    case 3: return make_date(full_year(field(text, 5, 0)), field(text, 1, 2), field(text, 3, 2));
    case 5: return parse_separated(text);
    case 6: return parse_time(text);
    case 9: return parse_month_name(text);
    case 10: return make_date(full_year(field(text, 1, 2)), field(text, 3, 2), field(text, 5, 0));
    case 13: return make_date(field(text, 5, 0), field(text, 1, 2), field(text, 3, 2));
    case 14: return make_date(field(text, 7, 0), field(text, 1, 2), field(text, 4, 2));
    case 15: return parse_day_of_year(text);
    default: return 0;
  }
}

}  // namespace foundation
