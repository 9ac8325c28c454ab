// Reading shipments and writing stored records.
#include "tm_records_io.h"

#include <cstring>
#include <vector>

#include "foundation/tm/tm_status.h"
#include "tm_tree_codec.h"

namespace {

// Reads shipments and writes raw records for callers that already hold the file's lock.
// trn_read_shipment does the engine reads, trn_walk_read puts the handle back on a saved record
// before going on, and tree_of_read turns the outcome into a tree or a last_status. All of them
// work through the handle's one record buffer, so each engine read replaces what the last one left
// there.
constexpr int16_t kKeyNotFound = 4;

}  // namespace

int16_t trn_read_shipment(TransactionFile& file, uint16_t op, uint16_t then, TrnKey& key, int8_t key_number,
                          uint32_t& length, uint32_t& position) {
  int16_t status = trn_call(file, op, length, key, key_number);
  while (status == trn_btrieve::kOk) {
    if (!trn_position(file, position)) return kTrnReadFailed;
    // Control and other records without a positive MSN are stepped over. With then at 0 there is
    // no next step, so landing on one counts as key not found.
    if (trn_buffer_msn(file, length) > 0) return trn_btrieve::kOk;
    if (then == 0) return kKeyNotFound;
    status = trn_call(file, then, length, key, key_number);
  }
  return status;
}

namespace {

constexpr int16_t kDifferentKeyNumber = 7;
constexpr int16_t kInvalidPositioning = 8;

int tree_of_read(TransactionFile& file, int16_t status, uint32_t length, bool convert, TransactionItemPtr& tree) {
  if (status != trn_btrieve::kOk) {
    // The end of the file and a missing key are ordinary answers: the caller gets 0 with kTrnOk.
    file.last_status = (status == trn_btrieve::kEndOfFile || status == kKeyNotFound) ? kTrnOk : kTrnReadFailed;
    return 0;
  }
  TrnConversion conversion;
  // Converts only if the caller asks and the open found differing sizes; otherwise the tree is
  // parsed with an empty conversion.
  if (convert && (file.flags & kTrnFlagConvert)) conversion = file.program_types;
  if (uint16_t parsed = trn_parse_record(std::span(file.record.data(), length), conversion, tree); parsed != kTrnOk) {
    file.last_status = parsed;
    return 0;
  }
  return 1;
}

}  // namespace

int trn_read_tree(TransactionFile& file, uint16_t op, uint16_t then, TrnKey& key, int8_t key_number, bool convert,
                  TransactionItemPtr& tree, uint32_t& position) {
  uint32_t length = 0;
  const int16_t status = trn_read_shipment(file, op, then, key, key_number, length, position);
  return tree_of_read(file, status, length, convert, tree);
}

int16_t trn_walk_read(TransactionFile& file, uint16_t op, int8_t key_number, uint32_t saved, uint32_t& length,
                      uint32_t& position) {
  if (trn_reposition(file, saved, key_number) != trn_btrieve::kOk) return kTrnReadFailed;
  TrnKey key;
  int16_t status = trn_read_shipment(file, op, op, key, key_number, length, position);
  if (status == kDifferentKeyNumber || status == kInvalidPositioning) {
    // The handle stood on the record, but along another key: read it again along this one.
    store_as<uint32_t>(file.record.data(), saved);
    // The length goes in as the room in the buffer.
    uint32_t direct = static_cast<uint32_t>(file.record.size());
    if (trn_call_with(file, trn_btrieve::kGetDirect, file.record.data(), direct, key, key_number) != trn_btrieve::kOk)
      return kTrnReadFailed;
    // Tried once more only; a second failure goes to the caller.
    status = trn_read_shipment(file, op, op, key, key_number, length, position);
  }
  return status;
}

int trn_walk_tree(TransactionFile& file, uint16_t op, int8_t key_number, TransactionItemPtr& tree, uint32_t& position) {
  uint32_t length = 0, found = 0;
  const int16_t status = trn_walk_read(file, op, key_number, position, length, found);
  // Moves on even if the record then fails to parse, so the caller can continue behind it.
  if (status == trn_btrieve::kOk) position = found;
  return tree_of_read(file, status, length, true, tree);
}
int16_t trn_insert_raw(TransactionFile& file, std::span<const uint8_t> record) {
  if (record.size() > file.record.size()) return trn_btrieve::kNotBound;
  // The record may already lie in this buffer, as the spans from trn_raw_first do, so the two
  // ranges can overlap.
  std::memmove(file.record.data(), record.data(), record.size());
  uint32_t length = static_cast<uint32_t>(record.size());
  TrnKey key;
  return trn_call_with(file, trn_btrieve::kInsert, file.record.data(), length, key, 0);
}

int16_t trn_update_raw_at(TransactionFile& file, std::span<const uint8_t> record, uint32_t position) {
  if (record.size() > file.record.size()) return trn_btrieve::kNotBound;
  // Positioning reads into the record buffer, which may hold the record itself.
  std::vector<uint8_t> copy(record.begin(), record.end());
  // Update changes the record the handle stands on, so the handle must be put there first.
  if (int16_t status = trn_reposition(file, position, 0); status != trn_btrieve::kOk) return status;
  std::memcpy(file.record.data(), copy.data(), copy.size());
  uint32_t length = static_cast<uint32_t>(copy.size());
  TrnKey key;
  return trn_call_with(file, trn_btrieve::kUpdate, file.record.data(), length, key, 0);
}
