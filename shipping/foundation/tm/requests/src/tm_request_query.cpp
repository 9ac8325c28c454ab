// QUERY ITEM.
#include "foundation/tm/tm_request_query.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_status.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/ipc/tm_request_tokens.h"

namespace {

using namespace trn_tokens;

// Looks up shipments by the fields in a request and replies with the fields it asks for. The
// request is first sorted into one Query: a search key, further filters and the wanted outputs.
// The search then takes the narrowest way there is, by MSN, by one indexed field or through the
// whole file, and applies the filters to each shipment it meets. The file is the transactions file
// unless the request names a close-out file.
constexpr uint32_t kFirstItem = 2;  // after the verb and the object
constexpr int16_t kShipDateField = kShipDate;

struct Field {
  int16_t id = 0;
  uint16_t offset = 0;
  uint16_t length = 0;
  uint16_t key_type = 0;
  uint16_t decimals = 0;

  bool is_number() const { return key_type == kKeyTypeUnsignedBinary; }
};

// A row with id 0 ends the table even when the span is longer.
const FieldRow* row_of(std::span<const FieldRow> fields, int16_t id) {
  for (const FieldRow& row : fields) {
    const auto row_id = static_cast<int16_t>(field_u16(row.id));
    if (row_id == 0) break;
    if (row_id == id) return &row;
  }
  return nullptr;
}

Field field_of(const FieldRow& row) {
  return Field{static_cast<int16_t>(field_u16(row.id)), field_u16(row.offset), field_u16(row.length),
               field_u16(row.key_type), field_u16(row.decimals)};
}

// A field with the value of the request's item, as the field's bytes.
struct FieldValue {
  Field field;
  std::vector<uint8_t> bytes;
};

FieldValue value_of(TokenList* request, int16_t id, uint32_t occurrence, const Field& field) {
  // The buffer has the full field length and starts as zeros, so a short text is padded and can be
  // compared or used as an index key at full length.
  FieldValue value{field, std::vector<uint8_t>(field.length, 0)};
  if (field.is_number()) {
    int32_t number = 0;
    // A two-byte number without decimals is treated as a yes/no field and stored as 1 or 0.
    // add_output makes the same distinction when it replies.
    if (field.length == 2 && field.decimals == 0) {
      bool flag = false;
      boolean(request, id, occurrence, flag);
      number = flag ? 1 : 0;
    } else {
      long_value(request, id, occurrence, static_cast<int16_t>(field.decimals), number);
    }
    // Copies no more than the field or the number holds. On a little-endian machine a two-byte
    // field gets the low half of the number.
    std::memcpy(value.bytes.data(), &number, std::min<size_t>(field.length, sizeof number));
  } else {
    const char* t = text(request, id, occurrence);
    // Text longer than the field is cut, and text that fills it has no terminating zero, so later
    // compares must be bounded by the length.
    std::memcpy(value.bytes.data(), t, strnlen(t, field.length));
  }
  return value;
}

// The field's bytes in the shipment's top item, or none when the row points outside it.
const uint8_t* bytes_in(const TransactionItem& shipment, const Field& field) {
  // The end of the field may touch the end of the item: offset 10 with length 4 needs at least 14
  // bytes.
  if (static_cast<size_t>(field.offset) + field.length > shipment.length()) return nullptr;
  return shipment.bytes().data() + field.offset;
}

bool matches(const TransactionItem& shipment, const FieldValue& filter) {
  const uint8_t* at = bytes_in(shipment, filter.field);
  if (at == nullptr) return false;
  const Field& f = filter.field;
  // Only the upper two bytes of a ship date count, the half that trn_list_bands keeps as the day.
  // Shipments of one day match whatever their lower half holds.
  if (f.id == kShipDateField && f.length == 4) return std::memcmp(at + 2, filter.bytes.data() + 2, 2) == 0;
  if (f.is_number()) return std::memcmp(at, filter.bytes.data(), f.length) == 0;
  // Stops at a zero byte found in both, so leftovers behind the end of a text do not matter.
  return std::strncmp(reinterpret_cast<const char*>(at), reinterpret_cast<const char*>(filter.bytes.data()),
                      f.length) == 0;
}

void add_output(TokenList* reply, const TransactionItem& shipment, const Field& f) {
  const uint8_t* at = bytes_in(shipment, f);
  if (at == nullptr) return;
  const auto decimals = static_cast<int16_t>(f.decimals);
  if (f.is_number() && f.length == 2) {
    const auto number = load_as<int16_t>(at);
    if (decimals == 0) {
      add_boolean(reply, f.id, number != 0);
    } else {
      add_short(reply, f.id, decimals, number);
    }
  } else if (f.is_number() && f.length == 4) {
    add_long(reply, f.id, decimals, load_as<int32_t>(at));
  } else {
    // The field may fill its whole length without a terminating zero, so the length is bounded
    // before the text is copied.
    const std::string value(reinterpret_cast<const char*>(at),
                            f.length == 1 ? 1 : strnlen(reinterpret_cast<const char*>(at), f.length));
    add_text(reply, f.id, value.c_str());
  }
}

// At most one of by_msn and by_index is set, and index has a meaning only with by_index. The
// filters apply in addition to whichever search is used.
struct Query {
  bool by_msn = false;
  int32_t msn = 0;
  bool by_index = false;
  FieldValue index;
  std::vector<FieldValue> filters;
  std::vector<Field> outputs;
};

void read_query(TokenList* request, const TransactionFile& file, std::span<const FieldRow> fields, Query& query) {
  // A transactions file can be searched by MSN directly, another file only if it has an index for
  // it. When this comes out false, an MSN item that is not taken as an index key is read below as
  // the id of a wanted output.
  query.by_msn = long_value(request, kMsn, 0, 0, query.msn) && (file.is_transactions() || trn_has_index(file, kMsn));
  std::map<int16_t, uint32_t> seen;
  const char* t = nullptr;
  for (uint32_t n = 0; int16_t id = item_at(request, n, &t); ++n) {
    // Counted before the leading items are skipped, so the number agrees with the position among
    // all items of that id. For ids 5, 7, 5 the occurrences are 0, 0 and 1.
    const uint32_t occurrence = seen[id]++;
    if (n < kFirstItem) continue;
    const FieldRow* row = row_of(fields, id);
    // The first item with an index becomes the search key. Only one key is used, so a later
    // indexed field goes through the branches below, normally as a filter.
    if (!query.by_msn && !query.by_index && row != nullptr && trn_has_index(file, id)) {
      query.by_index = true;
      query.index = value_of(request, id, occurrence, field_of(*row));
    } else if (id == kId || (id == kMsn && !query.by_msn)) {
      int16_t output_id = 0;
      if (short_value(request, id, occurrence, 0, output_id)) {
        // A wanted output without a row in the table is left out without an error.
        if (const FieldRow* output = row_of(fields, output_id)) query.outputs.push_back(field_of(*output));
      }
    } else if (row != nullptr && !(id == kMsn && query.by_msn)) {
      query.filters.push_back(value_of(request, id, occurrence, field_of(*row)));
    }
  }
}

// Adds the outputs of a matching shipment; true when it matched.
bool answer(TokenList* reply, const TransactionItem& shipment, const Query& query) {
  // All filters are tested before the first output is added, so a shipment that fails one leaves
  // nothing in the reply.
  for (const FieldValue& filter : query.filters)
    if (!matches(shipment, filter)) return false;
  for (const Field& output : query.outputs) add_output(reply, shipment, output);
  return true;
}

bool search(TokenList* reply, TransactionFile& file, const Query& query) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  bool matched = false;
  if (query.by_msn) {
    const bool found = file.is_transactions() ? trn_get_equal(file, query.msn, tree, position)
                                              : trn_index_find(file, kMsn, &query.msn, tree, position);
    // An MSN search answers with one shipment at most, and the filters still have to match it.
    return found && answer(reply, *tree, query);
  }
  if (query.by_index) {
    const int16_t id = query.index.field.id;
    const uint8_t* value = query.index.bytes.data();
    // Several shipments can share the index value. The loop goes on after a match, so each of them
    // gets its outputs into the reply.
    for (int ok = trn_index_find(file, id, value, tree, position); ok;
         ok = trn_index_next(file, id, value, tree, position))
      matched |= answer(reply, *tree, query);
    return matched;
  }
  // Only the walk through the whole file gives up the worker first; the two searches above do not.
  trn_release_worker();
  for (int ok = trn_get_from(file, tree, position); ok; ok = trn_get_next(file, tree, position))
    matched |= answer(reply, *tree, query);
  return matched;
}

}  // namespace

uint16_t trn_query_item(TokenList* request, TokenList* reply, TransactionFile& transactions,
                        std::span<const FieldRow> fields, const std::string& directory,
                        std::span<const ItemTypeEntry> types) {
  // Declared outside the block below because file may point to it until the search is over.
  TransactionFile named;
  TransactionFile* file = &transactions;
  if (has(request, kFileName)) {
    std::string path;
    // PLD names are not accepted here, only SHP names.
    if (!trn_checked_close_out_path(text(request, kFileName), directory, false, path)) return kTrnFileMissing;
    uint16_t status = kTrnOk;
    if (!trn_open(path.c_str(), kTrnCloseOutFile, types, named, status, false, fields)) return status;
    file = &named;
  }
  Query query;
  read_query(request, *file, fields, query);
  // A query needs an output and at least one condition. Without this test a request with outputs
  // only would match every shipment in the file.
  if (query.outputs.empty() || (query.filters.empty() && !query.by_msn && !query.by_index)) return kTrnUnknownPackage;
  return search(reply, *file, query) ? kTrnOk : kTrnUnknownPackage;
}
