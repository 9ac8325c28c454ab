// Unit conversions and rotation codes of the printer languages. Everything is computed in 32 bits
// (dots of a long label exceed 16) and written as the 16-bit values the formats print.
#pragma once

#include <cstdint>

namespace labelengine {

// Hundredths of an inch to dots of a 203.2 dpi head, and of a 300 dpi head.
inline int32_t dots203(int32_t v) { return (v * 2032 + 500) / 1000; }
inline int32_t dots300(int32_t v) { return (v * 300 + 50) / 100; }

// A value as "%hd" prints it.
inline short as16(int32_t v) { return static_cast<short>(v); }

struct RotationCodes {
  int32_t degrees;
  int32_t dpl;
  char zpl;
  int32_t sbpl;  // SBPL and EXCL turn half a turn against the engine
  const char* excl_prefix;
  int32_t excl_angle;
  int32_t mpcl;
};

// The codes of 0, 90, 180 or 270 degrees; null for any other rotation.
const RotationCodes* rotation_codes(int32_t degrees);
// 1 for the text sizes every language has fonts for.
bool is_text_size(int32_t points);

}  // namespace labelengine
