// The statuses a format module answers with: rows of the host's error-message table.
#pragma once

#include <cstdint>

namespace fmtframe {

inline constexpr int16_t kStatusUnexpectedContent = 2;  // "Unexpected file content"
inline constexpr int16_t kStatusInvalidCommand = 3;     // "Invalid command"
inline constexpr int16_t kStatusUnknownPackage = 35;    // "Unknown package"
inline constexpr int16_t kStatusOpenFailed = 45;        // "Failed to open file"
inline constexpr int16_t kStatusWriteFailed = 50;       // "File write failure"
inline constexpr int16_t kStatusCouldNotPrint = 88;      // "Could not print"
inline constexpr int16_t kStatusStockNotSupported = 84;    // "Printer stock not supported"
inline constexpr int16_t kStatusPrinterNotSupported = 85;  // "Printer model not supported"
inline constexpr int16_t kStatusCommandNotSupported = 123;  // "Printer does not support required command"
inline constexpr int16_t kStatusNothingToPrint = 180;       // "Nothing to print"

}  // namespace fmtframe
