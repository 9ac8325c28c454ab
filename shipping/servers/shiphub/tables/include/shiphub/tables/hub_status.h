// The statuses SHIPHUB answers with, by their rows of the error-message table.
#pragma once

#include <cstdint>

namespace shiphub {

inline constexpr int16_t kStatusOpenFailure = 45;      // "Failed to open file"
inline constexpr int16_t kStatusReadFailure = 46;      // "File read failure"
inline constexpr int16_t kStatusWriteFailure = 50;     // "File write failure"
inline constexpr int16_t kStatusNoData = 108;          // "No data was specified"
inline constexpr int16_t kStatusNoScript = 114;        // "Could not find script file"
inline constexpr int16_t kStatusUnknownShipper = 148;  // "Invalid or missing shipper id"
inline constexpr int16_t kStatusTableFull = 149;       // "Data exceeds storage capacity"
inline constexpr int16_t kStatusShipperUsed = 187;     // "Shipper is being used"
inline constexpr int16_t kStatusUnauthorized = 245;    // "Unauthorized entry point"
inline constexpr int16_t kStatusCreateFailure = 320;   // "Unable to create file"

}  // namespace shiphub
