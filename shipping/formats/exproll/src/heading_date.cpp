// The heading date.
#include "heading_date.h"

#include <cstdio>

#include "foundation/base/date.h"

namespace exproll {

// Unpacks the DOS time by shifts and drops its seconds. For 26784, the shift by 11 gives hour 13
// and the masked shift by 5 gives minute 5, printed as "01:05 PM".
void format_heading_date(uint32_t day, uint16_t dos_time, char* out, size_t size) {
  foundation::DateRec date{};
  foundation::date_from_long(day, &date);
  const int hour = dos_time >> 11;
  const int minute = (dos_time >> 5) & 0x3F;
  const int clock_hour = hour % 12 == 0 ? 12 : hour % 12;
  std::snprintf(out, size, "%02d-%02d-%02d  %02d:%02d %s", date.month, date.day, date.year % 100, clock_hour, minute,
                hour >= 12 ? "PM" : "AM");
}

}  // namespace exproll
