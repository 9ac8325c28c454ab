// The token ids the frame reads and writes (the numbers of the token name table).
#pragma once

#include <cstdint>

namespace fmtframe::tokens {

inline constexpr int16_t kMore = 9;
inline constexpr int16_t kLength = 53;
inline constexpr int16_t kWidth = 89;
inline constexpr int16_t kStock = 117;
inline constexpr int16_t kId = 118;
inline constexpr int16_t kName = 119;
inline constexpr int16_t kData = 153;
inline constexpr int16_t kPrintCommand = 154;
inline constexpr int16_t kPrinter = 155;
inline constexpr int16_t kScript = 165;
inline constexpr int16_t kShortName = 177;
inline constexpr int16_t kType = 229;
inline constexpr int16_t kMsn = 256;
inline constexpr int16_t kBundleId = 304;

}  // namespace fmtframe::tokens
