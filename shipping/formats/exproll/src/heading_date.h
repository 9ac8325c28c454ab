// The manifest's heading date: the day of the file with the time it was last written, on a
// 12-hour clock ("12:05 AM" five minutes after midnight, "12:00 PM" at noon).
#pragma once

#include <cstddef>
#include <cstdint>

namespace exproll {

// day: a DateLong; dos_time: hour << 11 | minute << 5 | seconds / 2.
void format_heading_date(uint32_t day, uint16_t dos_time, char* out, size_t size);

}  // namespace exproll
