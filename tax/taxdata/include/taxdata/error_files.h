// The engine's error files in QLTAUDIT: "taxercpf" collects failed calculation requests and
// "taxerjpf" failed jurisdiction requests, one text record each, appended under the append lock
// by every engine process. The record's last byte is its line feed, written as CR LF.
#pragma once

#include <cstddef>

namespace taxdata {

inline constexpr std::size_t kCalcErrorRecordSize = 1224;
inline constexpr std::size_t kJurErrorRecordSize = 338;

[[nodiscard]] bool taxiodb_open_calc_error_file();
[[nodiscard]] bool taxiodb_write_calc_error(const char (&record)[kCalcErrorRecordSize]);
bool taxiodb_close_calc_error_file();

[[nodiscard]] bool taxiodb_open_jur_error_file();
[[nodiscard]] bool taxiodb_write_jur_error(const char (&record)[kJurErrorRecordSize]);
bool taxiodb_close_jur_error_file();

}  // namespace taxdata
