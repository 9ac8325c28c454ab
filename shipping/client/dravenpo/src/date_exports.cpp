// The packed date operations of the foundation library, exported.
#include "dravenpo/client_access.h"
#include "foundation/base/date.h"

namespace {

// Converts between separate date fields and the packed 32-bit date by way of the foundation
// library's DateRec. The 16-bit forms do the work, and the widening forms mostly just call them
// and let the result grow to 32 bits. Incoming numbers are cut to their low 16 bits first, so
// 65537 counts as 1.
int16_t low16(int32_t value) { return static_cast<int16_t>(value); }

// Unpacks the whole date for each single field asked for. The record starts zeroed, so a field the
// library leaves alone reads as 0.
foundation::DateRec fields(uint32_t date) {
  foundation::DateRec rec = {};
  foundation::date_from_long(date, &rec);
  return rec;
}

}  // namespace

extern "C" {

API_EXPORT uint32_t _DATETIMETOLONG32(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute) {
  // The fields not set below, such as day_of_week, go into the packing as 0.
  foundation::DateRec rec = {};
  rec.day = low16(day);
  rec.month = low16(month);
  rec.year = low16(year);
  rec.hour = low16(hour);
  rec.minute = low16(minute);
  return foundation::date_to_long(rec);
}
API_EXPORT uint32_t _DATETOLONG32(int32_t day, int32_t month, int32_t year) {
  // A date without a time is packed as midnight.
  return _DATETIMETOLONG32(day, month, year, 0, 0);
}
API_EXPORT int16_t _DAYFROMLONG32(uint32_t date) { return fields(date).day; }
API_EXPORT int16_t _MONTHFROMLONG32(uint32_t date) { return fields(date).month; }
API_EXPORT int16_t _YEARFROMLONG32(uint32_t date) { return fields(date).year; }
API_EXPORT int16_t _DAYOFWEEKFROMLONG32(uint32_t date) { return fields(date).day_of_week; }
API_EXPORT int16_t _HOURFROMLONG32(uint32_t date) { return fields(date).hour; }
API_EXPORT int16_t _MINUTEFROMLONG32(uint32_t date) { return fields(date).minute; }
API_EXPORT uint32_t _GETCURRENTDATE32() {
  foundation::DateRec now = {};
  foundation::date_now(&now);
  return foundation::date_to_long(now);
}
API_EXPORT int16_t _DAYSELAPSEDX32(uint32_t first, uint32_t second) {
  return static_cast<int16_t>(foundation::date_days_between(first, second));
}
API_EXPORT int16_t _COMPAREDATESX32(uint32_t first, uint32_t second) {
  return static_cast<int16_t>(foundation::date_compare(&first, &second));
}

API_EXPORT uint32_t _DATETOLONG(int32_t day, int32_t month, int32_t year) { return _DATETOLONG32(day, month, year); }
API_EXPORT uint32_t _DATETIMETOLONG(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute) {
  return _DATETIMETOLONG32(day, month, year, hour, minute);
}
API_EXPORT int32_t _DAYFROMLONG(uint32_t date) { return _DAYFROMLONG32(date); }
API_EXPORT int32_t _MONTHFROMLONG(uint32_t date) { return _MONTHFROMLONG32(date); }
API_EXPORT int32_t _YEARFROMLONG(uint32_t date) { return _YEARFROMLONG32(date); }
API_EXPORT int32_t _DAYOFWEEKFROMLONG(uint32_t date) { return _DAYOFWEEKFROMLONG32(date); }
API_EXPORT int32_t _HOURFROMLONG(uint32_t date) { return _HOURFROMLONG32(date); }
API_EXPORT int32_t _MINUTEFROMLONG(uint32_t date) { return _MINUTEFROMLONG32(date); }
API_EXPORT uint32_t _GETCURRENTDATE() { return _GETCURRENTDATE32(); }
// Takes the library's count directly instead of going through the 16-bit form, whose narrowing
// would turn 40000 days into -25536.
API_EXPORT int32_t _DAYSELAPSEDX(uint32_t first, uint32_t second) { return foundation::date_days_between(first, second); }
API_EXPORT int32_t _COMPAREDATESX(uint32_t first, uint32_t second) { return _COMPAREDATESX32(first, second); }

}  // extern "C"
