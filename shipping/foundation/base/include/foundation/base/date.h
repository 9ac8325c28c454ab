// Dates of the shipping family: DateLong, a day count from 1 January 1980 and the time of day
// to the minute in 32 bits, and DateRec, its broken-down form.
//
// DateLong bits 31 to 16 hold the day number (1 is 1 January 1980, 0 means no date; read as a
// signed 16-bit value, so the last day is 32767, 16 September 2069), bits 15 to 8 the hour and
// bits 7 to 0 the minute. Seconds are not kept.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

using DateLong = uint32_t;

struct DateRec {
  int16_t year;  // four digits
  int16_t month;  // 1 to 12
  int16_t day;    // 1 to 31
  int16_t hour;
  int16_t minute;
  int16_t second;
  int16_t day_of_week;  // 1 Sunday to 7 Saturday
};
static_assert(sizeof(DateRec) == 14);

inline constexpr int kLastDayNumber = 32767;

int is_leap_year(int year);
int days_in_month(int year, int month);
// A real calendar date from 1 January 1980 up to the last day a DateLong holds, with a time of
// day inside 0:00 to 23:59.
bool date_is_valid(const DateRec& date);

// The day part from year, month and day, the time part hour * 256 + minute. A day number
// beyond what a DateLong holds gives 0.
DateLong date_to_long(const DateRec& date);
// Fills all seven fields (second 0).
void date_from_long(DateLong value, DateRec* date);
int16_t date_day_number(DateLong value);
// The day number of the first day of that month.
int16_t date_month_start(DateLong value);
DateLong date_add_days(DateLong value, int32_t days);
// second's day number minus first's when the second's is greater, else 0.
int32_t date_days_between(DateLong first, DateLong second);
// -1, 0 or 1 by the day numbers of two DateLongs (the time is ignored); a sort compare function.
int date_compare(const void* first, const void* second);

inline constexpr size_t kDateTextSize = 64;  // holds every layout of any DateRec

// Writes the date in a layout (1 to 15, others give an empty text) into out (size bytes) and
// returns out. value is used when it is not 0 or when date is null, else date.
char* date_format(int layout, DateLong value, const DateRec* date, char* out, size_t size);
char* date_format_default(const DateRec& date, char* out, size_t size);
// Reads a text in layout 3, 5, 6, 9, 10, 13, 14 or 15. 0 for another layout, a text that does
// not fit its layout, a month name not in the table, or a date or time that does not exist.
DateLong date_parse(int layout, const char* text);

// The current local date and time.
void date_now(DateRec* date);
// Sets the system clock, read as universal time; 0 or the system error.
[[nodiscard]] int date_set_clock(const DateRec& date);

// Replace the names of index 1 to 12 and 1 to 7 (at most three characters each are kept).
void date_set_month_names(const char* const names[12]);
void date_set_day_names(const char* const names[7]);

}  // namespace foundation
