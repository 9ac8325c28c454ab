// The country table and the postal code format types.
#pragma once

#include <cstdint>
#include <span>

#include "kmrnaadt/name_address.h"

namespace kmrnaadt {

enum PostalFormat : int16_t {
  kPostalGeneric = 1,
  kPostalZip = 2,
  kPostalFourDigits = 3,
  kPostalFiveDigits = 4,
  kPostalCanada = 5,
  kPostalUnitedKingdom = 6,
  kPostalTenCharacters = 7,
  kPostalGermany = 8,
};

inline constexpr int16_t kUnitedStates = 998;
inline constexpr int16_t kCanada = 999;
inline constexpr int16_t kPuertoRico = 224;
inline constexpr int16_t kGuam = 264;

std::span<const CountryRow> countries();
// The row of a country id, or null.
const CountryRow* country_by_id(int16_t id);

struct PostalFormatInfo {
  const char* label;
  int16_t length;
};
// The label and length of a type; "Postal Code" and 10 for a type outside 1 to 8.
PostalFormatInfo postal_format_info(int16_t type);
// The format type of a country id; 0 for an id outside the table.
int16_t postal_format_of(int16_t country_id);

}  // namespace kmrnaadt
