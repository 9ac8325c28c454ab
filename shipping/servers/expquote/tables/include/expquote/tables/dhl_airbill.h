// DHL airbill numbers: nine serial digits and a check digit, the serial's value modulo 7.
#pragma once

#include <cstdint>
#include <string>

namespace dhl {

inline constexpr int16_t kStatusInvalidAirbill = 120;    // "Invalid tracking number"
inline constexpr int16_t kStatusRangeExceeded = 235;     // "Tracking number range exceeded"
inline constexpr int32_t kLastSerial = 999999999;

// 1 when the text is ten digits whose tenth is the first nine's value mod 7.
int num_mod7_valid(const char* text);
// The serial as nine digits with its check digit.
std::string dhl_format_airbill(int32_t serial);

struct AirbillRange {
  std::string first;
  std::string last;
  std::string last_used;  // "" when none was used
};

// The number after range.last_used within the range: 0 with it in *next, 120 for a range whose
// ends are not valid or not in order, 235 past its end (or past the last serial).
[[nodiscard]] int16_t dhl_next_in_range(const AirbillRange& range, std::string* next);

}  // namespace dhl
