// The switch table.
#include "foundation/tables/switch_table.h"

#include <cstring>
#include <string>

#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

// Holds the switches as the raw bytes of their resource plus a count of usable rows, and reads or
// replaces single rows by copying them. Only rows flagged as listed can be enumerated, set or
// carried over. Changes are made to the bytes and the whole block is written back, so whatever
// follows the counted rows is preserved.
constexpr int16_t kInvalidCommand = 3, kUnknownError = 999;

int16_t row_id(const FieldRow& row) { return static_cast<int16_t>(field_u16(row.id)); }

bool listed(const FieldRow& row) { return (row.flags & kSwitchListed) != 0; }

// The listed row of id, or rows when none.
size_t find_listed(const SwitchTable& table, int16_t id) {
  for (size_t i = 0; i < table.rows; ++i) {
    FieldRow row = table.row(i);
    if (row_id(row) == id && listed(row)) return i;
  }
  return table.rows;
}

}  // namespace

// Copies the row out of the byte block, so edits need set_row to take effect. The index must be
// below the number of rows that fit in the bytes.
FieldRow SwitchTable::row(size_t index) const {
  FieldRow row;
  std::memcpy(&row, bytes.data() + index * sizeof row, sizeof row);
  return row;
}

void SwitchTable::set_row(size_t index, const FieldRow& row) {
  std::memcpy(bytes.data() + index * sizeof row, &row, sizeof row);
}

bool swt_load(ResourceAccess& resources, SwitchTable* table) {
  auto bytes = resources.read(kSwitchResource);
  if (!bytes) return false;
  SwitchTable loaded;
  loaded.bytes = std::move(*bytes);
  // Rows end at the first id of 0 or where a whole row no longer fits. The size test has to come
  // first, because row() does not check its index.
  while ((loaded.rows + 1) * sizeof(FieldRow) <= loaded.bytes.size() && row_id(loaded.row(loaded.rows)) != 0) {
    ++loaded.rows;
  }
  *table = std::move(loaded);
  return true;
}

void swt_free(SwitchTable* table) { *table = SwitchTable{}; }

int16_t swt_enum(const SwitchTable* table, TokenList* reply) {
  if (table == nullptr) return kInvalidCommand;
  for (size_t i = 0; i < table->rows; ++i) {
    FieldRow row = table->row(i);
    // Rows not flagged as listed are left out of the reply but still count as rows of the table.
    if (!listed(row)) continue;
    tok_add_short(reply, tokens::kId, 0, row_id(row));
    tok_add_string(reply, tokens::kName, std::string(row.name, strnlen(row.name, sizeof row.name)).c_str());
    tok_add_boolean(reply, tokens::kState, (row.flags & kFieldSwitchedOn) != 0 ? 1 : 0);
  }
  return 0;
}

int16_t swt_set_states(SwitchTable* table, ResourceAccess& resources, TokenList* request) {
  if (table == nullptr) return kInvalidCommand;
  // All changes go to a copy, so a request is applied completely or not at all. If ids 5 and 9 are
  // sent and 9 is unknown, the new state of 5 is dropped too and 3 is returned.
  SwitchTable changed = *table;
  int16_t id = 0;
  for (uint32_t i = 0; tok_get_short(request, tokens::kId, i, 0, 1, &id) != 0; ++i) {
    size_t at = find_listed(changed, id);
    if (at == changed.rows) return kInvalidCommand;
    int16_t state = 0;
    // The i-th state belongs to the i-th id. The state starts at 0 for each id, so one request
    // entry cannot inherit the state of the previous one.
    tok_get_boolean(request, tokens::kState, i, &state);
    FieldRow row = changed.row(at);
    // Only the on bit changes; the other flags, such as the listed one, are kept.
    row.flags = state != 0 ? row.flags | kFieldSwitchedOn : row.flags & ~kFieldSwitchedOn;
    changed.set_row(at, row);
  }
  if (!resources.write(kSwitchResource, changed.bytes)) return kUnknownError;
  *table = std::move(changed);
  return 0;
}

bool swt_carry_states(const SwitchTable& old_table, SwitchTable* new_table, ResourceAccess& new_resources) {
  bool changed = false;
  for (size_t i = 0; i < new_table->rows; ++i) {
    FieldRow row = new_table->row(i);
    if (!listed(row)) continue;
    size_t old_at = find_listed(old_table, row_id(row));
    // A switch that the old table does not list keeps the state it has in the new table.
    if (old_at == old_table.rows) continue;
    // Only the on bit is taken from the old row; every other flag comes from the new one.
    uint8_t on = old_table.row(old_at).flags & kFieldSwitchedOn;
    uint8_t flags = static_cast<uint8_t>((row.flags & ~kFieldSwitchedOn) | on);
    if (flags == row.flags) continue;
    row.flags = flags;
    new_table->set_row(i, row);
    changed = true;
  }
  // Nothing is written when all states already agree, and that counts as success.
  return !changed || new_resources.write(kSwitchResource, new_table->bytes);
}

}  // namespace foundation
