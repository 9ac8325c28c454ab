// The switch table (resource 33436): the rows of the Transaction Manager's field table, ended by
// an id of 0. A row's flags: bit 0 listed (clients may see and switch it), bit 1 switched on.
// Statuses: 3 without a table, or for an id that is not a listed row.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tm/tm_layout.h"

struct TokenList;

namespace foundation {

inline constexpr int16_t kSwitchResource = static_cast<int16_t>(33436);
inline constexpr uint8_t kSwitchListed = 0x01;

struct SwitchTable {
  std::vector<uint8_t> bytes;  // the resource as read; rows are changed in place
  size_t rows = 0;             // whole rows before the id of 0
  FieldRow row(size_t index) const;
  void set_row(size_t index, const FieldRow& row);
};

[[nodiscard]] bool swt_load(ResourceAccess& resources, SwitchTable* table);
void swt_free(SwitchTable* table);
// 118 ID, 119 NAME, 217 STATE for each listed row.
[[nodiscard]] int16_t swt_enum(const SwitchTable* table, TokenList* reply);
// Each 118 ID item's listed row takes the 217 STATE item of the same index as bit 1; nothing
// changes when any id is not a listed row. The table is saved.
[[nodiscard]] int16_t swt_set_states(SwitchTable* table, ResourceAccess& resources, TokenList* request);
// After a resource-file update: each listed row of the new table keeps bit 1 of the old table's
// row of the same id. The new table is saved when a row changed.
[[nodiscard]] bool swt_carry_states(const SwitchTable& old_table, SwitchTable* new_table, ResourceAccess& new_resources);

}  // namespace foundation
