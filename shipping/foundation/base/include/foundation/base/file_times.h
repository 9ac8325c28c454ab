// A file's last-write time in local DOS form (date: years since 1980 << 9 | month << 5 | day;
// time: hour << 11 | minute << 5 | seconds / 2).
#pragma once

#include <cstdint>

namespace foundation {

// 0 or the system error. Times before 1980 or after 2107 have no DOS form (EINVAL).
[[nodiscard]] int fio_get_time(const char* name, uint16_t* dos_date, uint16_t* dos_time);
// Sets the last-write time from a DOS date and time taken as local time; 0 or the system error.
[[nodiscard]] int fio_set_time(const char* name, uint16_t dos_date, uint16_t dos_time);

}  // namespace foundation
