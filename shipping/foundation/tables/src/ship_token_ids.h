// The token ids the format host and the table code read and write (the numbers of the token
// name table).
#pragma once

#include <cstdint>

namespace foundation::tokens {

// Names the numbers that tag values in request and reply token lists. Both sides find a value by
// its number, so changing one here breaks the exchange with whoever still uses the old one. A
// number can serve several listings: kId tags an origin in one reply and a service in another.
inline constexpr int16_t kDate = 7;
inline constexpr int16_t kList = 8;
inline constexpr int16_t kMore = 9;
inline constexpr int16_t kSymbol = 52;
inline constexpr int16_t kLength = 53;
// Carries an origin's id as a short; the origin's address record goes under kOriginNa.
inline constexpr int16_t kOrigin = 58;
inline constexpr int16_t kWidth = 89;
inline constexpr int16_t kId = 118;
inline constexpr int16_t kName = 119;
inline constexpr int16_t kFormat = 151;
// In the shipping server's reply this holds the status, 0 for success.
inline constexpr int16_t kCode = 152;
inline constexpr int16_t kData = 153;
inline constexpr int16_t kScript = 165;
inline constexpr int16_t kValue = 166;
inline constexpr int16_t kShortName = 177;
inline constexpr int16_t kDocument = 186;
inline constexpr int16_t kResType = 195;
inline constexpr int16_t kCount = 196;
inline constexpr int16_t kFileName = 197;
inline constexpr int16_t kState = 217;
inline constexpr int16_t kShipper = 220;
inline constexpr int16_t kAccLength = 224;
inline constexpr int16_t kAccFormat = 225;
inline constexpr int16_t kType = 229;
inline constexpr int16_t kMachine = 230;
inline constexpr int16_t kRefresh = 266;
inline constexpr int16_t kLock = 267;
inline constexpr int16_t kUnlock = 268;
inline constexpr int16_t kProgram = 296;
inline constexpr int16_t kUser = 301;
inline constexpr int16_t kCountry = 330;
inline constexpr int16_t kOriginNa = 424;

}  // namespace foundation::tokens
