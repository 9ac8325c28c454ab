// Loading, saving, finding and listing shippers.
#include "foundation/tables/shipper_table.h"

#include <cstring>

#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

// Keeps shippers as one block of raw fixed-size records and converts it to and from a resource
// made of a header, a count, a record size and the records. Loading checks the sizes once, and the
// record accessors then rely on them without checking the index. Finding yields an index into that
// block, which callers use to copy a record head out, change it and put it back before saving.
constexpr size_t kCountAt = 6, kSizeAt = 8, kRecordsAt = 10;
constexpr int16_t kNoTable = 185, kInvalidShipper = 148, kNotInUse = 183, kNotConfigured = 128;

// Low byte first: the bytes 0x2C 0x01 give 300, whatever the byte order of the machine.
uint16_t u16_at(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

void put_u16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

std::string field_text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace

// Returns a copy, so a change to it reaches the table only through set_head. The index must be
// below count().
ShipperHead ShipperTable::head(size_t index) const {
  ShipperHead head;
  std::memcpy(&head, records.data() + index * record_size, sizeof head);
  return head;
}

// Overwrites just the leading ShipperHead part; the remaining bytes of a longer record stay as
// they were.
void ShipperTable::set_head(size_t index, const ShipperHead& head) {
  std::memcpy(records.data() + index * record_size, &head, sizeof head);
}

int16_t ShipperTable::origin_of(size_t index) const {
  // Both bytes must lie inside the record: with a record size of 100, offset 98 is read and offset
  // 99 gives 0.
  if (origin_offset < 0 || static_cast<size_t>(origin_offset) + 2 > record_size) return 0;
  return static_cast<int16_t>(u16_at(records.data() + index * record_size + origin_offset));
}

bool shp_load_table(ResourceAccess& resources, int16_t resource_id, ShipperTable* table) {
  auto bytes = resources.read(resource_id);
  if (!bytes || bytes->size() < kRecordsAt) return false;
  size_t count = u16_at(bytes->data() + kCountAt);
  size_t size = u16_at(bytes->data() + kSizeAt);
  // A record must hold at least a ShipperHead, or head() would read past it. Two records of 100
  // bytes need a resource of at least 210 bytes. The table is not modified until these checks have
  // passed.
  if (size < sizeof(ShipperHead) || kRecordsAt + count * size > bytes->size()) return false;
  table->resource_id = resource_id;
  std::memcpy(table->header, bytes->data(), sizeof table->header);
  table->record_size = static_cast<uint16_t>(size);
  table->records.assign(bytes->begin() + kRecordsAt, bytes->begin() + static_cast<long>(kRecordsAt + count * size));
  return true;
}

bool shp_save_table(ResourceAccess& resources, const ShipperTable& table) {
  std::vector<uint8_t> bytes(kRecordsAt + table.records.size());
  std::memcpy(bytes.data(), table.header, sizeof table.header);
  // Count and size are written after the header copy, so the current values stand whatever the
  // loaded header held.
  put_u16(bytes.data() + kCountAt, static_cast<uint16_t>(table.count()));
  put_u16(bytes.data() + kSizeAt, table.record_size);
  if (!table.records.empty()) std::memcpy(bytes.data() + kRecordsAt, table.records.data(), table.records.size());
  return resources.write(table.resource_id, bytes);
}

int16_t shp_find_shipper(TokenList* request, int16_t shipper_id, int check_configured, const ShipperTable* table,
                         size_t* index, int require_in_use) {
  if (table == nullptr) return kNoTable;
  size_t found = 0;
  // A table with exactly one shipper yields that shipper without looking at the request or the id.
  if (table->count() != 1) {
    int16_t id = shipper_id;
    // The id argument counts only without a request; a request that lacks the shipper token fails
    // with 148.
    if (request != nullptr && tok_get_short(request, tokens::kShipper, 0, 0, 1, &id) == 0) return kInvalidShipper;
    for (found = 0; found < table->count() && table->head(found).id != id; ++found) {
    }
    if (found == table->count()) return kInvalidShipper;
  }
  ShipperHead head = table->head(found);
  // In use is tested before configured, so a shipper that is neither gives 183. The index is
  // written only on success.
  if (require_in_use != 0 && head.in_use == 0) return kNotInUse;
  if (check_configured != 0 && head.configured == 0) return kNotConfigured;
  *index = found;
  return 0;
}

int16_t shp_get_shipper(TokenList* request, int16_t shipper_id, int check_configured, const ShipperTable* table,
                        size_t* index) {
  return shp_find_shipper(request, shipper_id, check_configured, table, index, 1);
}

std::string shp_name_or_undefined(const ShipperHead& head) {
  std::string name = field_text(head.company, sizeof head.company);
  // A name of nothing but spaces and tabs counts as undefined, as does an empty one.
  if (name.find_first_not_of(" \t") == std::string::npos) return "Shipper Undefined";
  return name;
}

int16_t shp_enum_shippers(TokenList* reply, const ShipperTable* table, const ShipperEnumCallback& callback) {
  if (table == nullptr) return kNoTable;
  for (size_t i = 0; i < table->count(); ++i) {
    ShipperHead head = table->head(i);
    tok_add_short(reply, tokens::kId, 0, head.id);
    tok_add_string(reply, tokens::kSymbol, field_text(head.symbol, sizeof head.symbol).c_str());
    tok_add_string(reply, tokens::kName, shp_name_or_undefined(head).c_str());
    tok_add_boolean(reply, tokens::kLock, head.in_use != 0 ? 1 : 0);
    // The callback sees the whole record, including bytes beyond the head, and can add tokens
    // right after those of this shipper.
    if (callback) callback(reply, table->records.data() + i * table->record_size);
  }
  return 0;
}

void res_free_table_rows(ShipperTable* table, const std::function<void(const uint8_t* record)>& release) {
  // Rows are released before the block is cleared, while their pointers are still valid. Without a
  // release function the records are just dropped.
  for (size_t i = 0; release && i < table->count(); ++i) release(table->records.data() + i * table->record_size);
  table->records.clear();
}

}  // namespace foundation
