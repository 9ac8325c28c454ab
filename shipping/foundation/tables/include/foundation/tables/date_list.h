// Date lists (for example the holidays), one resource per list: 50-byte rows of a DateLong and a
// name of at most 25 characters in a 46-byte field.
#pragma once

#include <cstdint>

#include "foundation/base/date.h"
#include "foundation/tables/resource_access.h"

struct TokenList;

namespace foundation {

#pragma pack(push, 1)
struct DateListRow {
  DateLong date;
  char name[46];
};
#pragma pack(pop)
static_assert(sizeof(DateListRow) == 50);

inline constexpr size_t kDateNameLength = 25;

// 1 when the list holds exactly this DateLong.
int hol_is_listed(ResourceAccess& resources, int16_t list, DateLong date);
// Per row 7 DATE and 119 NAME. 0.
[[nodiscard]] int16_t hol_enum(ResourceAccess& resources, int16_t list, TokenList* reply);
// Rewrites the list from the request's 7 DATE items, each with the 119 NAME of the same index;
// 0, or 999 when the list could not be saved.
[[nodiscard]] int16_t hol_store(ResourceAccess& resources, int16_t list, TokenList* request);

}  // namespace foundation
