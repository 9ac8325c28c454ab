// The DHL station of a US postal code, and what the ZIP flag table says of its delivery.
#pragma once

#include <cstdint>
#include <string>

namespace dhl {

struct Station {
  std::string code;     // three letters, "" when the code is served by no station
  bool remote = false;  // Alaska and Hawaii
};

// The station of the five-digit ZIP that the text starts with.
Station dhl_station_of(const char* postal);

// The ZIP's delivery flags: the day flag in kDayFlags (1 next day, 2 second day, 3 third day; 0
// for a ZIP the table does not list); kEarlyFlag: early delivery, kSaturdayFlag: Saturday
// delivery.
inline constexpr uint16_t kDayFlags = 0x0f;
inline constexpr uint16_t kEarlyFlag = 0x10;
inline constexpr uint16_t kSaturdayFlag = 0x20;
uint16_t dhl_zip_flags(const char* postal);

}  // namespace dhl
