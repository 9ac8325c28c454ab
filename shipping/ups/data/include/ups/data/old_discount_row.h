// The discount rows of shippers from before discount charts: 73 bytes each, in the resource that
// the shipper record's old discount id names, until start-up converts them into a chart source.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ups {

inline constexpr int16_t kOldDiscountByZone = 0;
inline constexpr int16_t kOldDiscountByPostal = 2;

#pragma pack(push, 1)
struct OldDiscountRow {
  char name[31];
  int16_t kind;       // by zone or by postal code
  uint16_t services;  // bit 0 Ground, 1 Next Day Air, 2 2nd Day Air, 3 3 Day Select
  int32_t lowest;     // thousandths of a pound, negative: none
  int32_t highest;
  char range_start[11];
  char range_end[11];
  int16_t percent;
  int16_t of_base;
  uint32_t discount;  // hundredths
};
#pragma pack(pop)
static_assert(sizeof(OldDiscountRow) == 73);
static_assert(offsetof(OldDiscountRow, kind) == 31);
static_assert(offsetof(OldDiscountRow, lowest) == 35);
static_assert(offsetof(OldDiscountRow, range_start) == 43);
static_assert(offsetof(OldDiscountRow, range_end) == 54);
static_assert(offsetof(OldDiscountRow, percent) == 65);
static_assert(offsetof(OldDiscountRow, discount) == 69);

}  // namespace ups
