// Walks along the supplemental index of a switched-on field.
#include <cstring>

#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"
#include "tm_records_io.h"

namespace {

using namespace trn_btrieve;

const KeyEntry* index_of(const TransactionFile& file, int16_t field_id) {
  for (const KeyEntry& entry : file.keys)
    if (entry.field_id == field_id && entry.key_number > 0) return &entry;
  return nullptr;
}

// Whether the shipment's field holds value: as text for a zero-terminated string, else byte for byte.
bool field_equals(const TransactionItem& top, const KeyEntry& entry, const void* value) {
  const size_t offset = static_cast<size_t>(entry.offset), length = static_cast<size_t>(entry.length);
  if (entry.offset < 0 || entry.length <= 0 || offset + length > top.length()) return false;
  const char* field = reinterpret_cast<const char*>(top.bytes().data() + offset);
  if (entry.key_type == kKeyTypeZstring) return std::strncmp(field, static_cast<const char*>(value), length) == 0;
  return std::memcmp(field, value, length) == 0;
}

// The first read along the index with op (value as the key, or none), then Get Next past records
// that are not shipments; with must_equal the shipment found must still hold value.
int index_read(TransactionFile& file, int16_t field_id, uint16_t op, const void* value, bool must_equal,
               TransactionItemPtr& tree, uint32_t& position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  const KeyEntry* entry = index_of(file, field_id);
  if (entry == nullptr || entry->length <= 0) {
    file.last_status = kTrnUnknownPackage;
    return 0;
  }
  TrnKey key = value ? TrnKey(value, static_cast<size_t>(entry->length)) : TrnKey();
  if (!trn_read_tree(file, value ? op : uint16_t{kGetFirst}, kGetNext, key, static_cast<int8_t>(entry->key_number), true, tree,
                     position))
    return 0;
  if (must_equal && value && !field_equals(*tree, *entry, value)) {
    tree.reset();
    file.last_status = kTrnOk;
    return 0;
  }
  return 1;
}

}  // namespace

int trn_index_find(TransactionFile& file, int16_t field_id, const void* value, TransactionItemPtr& tree,
                   uint32_t& position) {
  return index_read(file, field_id, kGetEqual, value, true, tree, position);
}

int trn_index_greater(TransactionFile& file, int16_t field_id, const void* value, TransactionItemPtr& tree,
                      uint32_t& position) {
  if (value == nullptr) {
    file.last_status = kTrnUnknownPackage;
    return 0;
  }
  return index_read(file, field_id, kGetGreater, value, false, tree, position);
}

int trn_index_next(TransactionFile& file, int16_t field_id, const void* same_value, TransactionItemPtr& tree,
                   uint32_t& position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  const KeyEntry* entry = index_of(file, field_id);
  if (entry == nullptr) {
    file.last_status = kTrnUnknownPackage;
    return 0;
  }
  if (!trn_walk_tree(file, kGetNext, static_cast<int8_t>(entry->key_number), tree, position)) return 0;
  if (same_value && !field_equals(*tree, *entry, same_value)) {
    tree.reset();
    file.last_status = kTrnOk;
    return 0;
  }
  return 1;
}
