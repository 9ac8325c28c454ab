// Tree reads and raw reads along the primary key and in physical order.
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"
#include "tm_records_io.h"
#include "tm_tree_codec.h"

namespace {

using namespace trn_btrieve;

// Finds shipments by key, by physical order or by position, and returns them as trees or as raw
// bytes. Each read takes the file's lock for one call and leaves the work to the functions of
// tm_records_io.h. The caller keeps the position between calls and hands it back, so a walk can go
// on after other reads have moved the handle. A result of 0 with last_status kTrnOk means there
// was nothing to find, not a failure.
constexpr uint32_t kLastKey = 0x7FFFFFFF;

// Goes on from a saved position: the handle is put back on that record first.
int continue_walk(TransactionFile& file, uint16_t op, TransactionItemPtr& tree, uint32_t& position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  return trn_walk_tree(file, op, 0, tree, position);
}

int read_from_start(TransactionFile& file, uint16_t op, uint16_t then, uint32_t key_value, TransactionItemPtr& tree,
                    uint32_t& position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  TrnKey key = TrnKey::number(key_value);
  return trn_read_tree(file, op, then, key, 0, true, tree, position);
}

// The search starts from key 0: kGetGreater passes over a record with that key in a transactions
// file, kGetGreaterOrEqual takes it in for a close-out file.
uint16_t first_op(const TransactionFile& file) { return file.is_transactions() ? kGetGreater : kGetGreaterOrEqual; }

int read_at(TransactionFile& file, uint32_t position, bool convert, TransactionItemPtr& tree) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  // Get Direct takes the wanted position from the first four bytes of the data buffer, then
  // overwrites them with the record.
  store_as<uint32_t>(file.record.data(), position);
  TrnKey key;
  uint32_t found = 0;
  return trn_read_tree(file, kGetDirect, 0, key, 0, convert, tree, found);
}

int raw_read(TransactionFile& file, uint16_t op, bool from_saved, std::span<const uint8_t>& record,
             uint32_t& position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  TrnKey key = TrnKey::number(0);
  uint32_t length = 0, found = 0;
  const int16_t status = from_saved ? trn_walk_read(file, op, 0, position, length, found)
                                    : trn_read_shipment(file, op, kGetNext, key, 0, length, found);
  if (status != kOk) {
    file.last_status = status == kEndOfFile ? kTrnOk : kTrnReadFailed;
    return 0;
  }
  // Set only on success, so after a failure the caller still holds the last good position.
  position = found;
  // The span looks into the handle's own buffer: the next read on this handle overwrites it, so a
  // caller that needs the bytes longer must copy them.
  record = std::span<const uint8_t>(file.record.data(), length);
  return 1;
}

}  // namespace

int trn_step_first(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  TrnKey key;
  return trn_read_tree(file, kStepFirst, kStepNext, key, 0, true, tree, position);
}

int trn_step_next(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position) {
  return continue_walk(file, kStepNext, tree, position);
}

int trn_get_from(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position) {
  return read_from_start(file, first_op(file), kGetNext, 0, tree, position);
}

int trn_get_next(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position) {
  return continue_walk(file, kGetNext, tree, position);
}

int trn_get_prev(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position) {
  return continue_walk(file, kGetPrevious, tree, position);
}

// Starts at the largest signed 32-bit key and takes the nearest one at or below it, then steps
// back over records that are not shipments.
int trn_get_last(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position) {
  return read_from_start(file, kGetLessOrEqual, kGetPrevious, kLastKey, tree, position);
}

int trn_get_equal(TransactionFile& file, int32_t msn, TransactionItemPtr& tree, uint32_t& position) {
  // An MSN of 0 or less, or a close-out file, is refused as kTrnUnknownPackage without a read. A
  // valid MSN that is not in the file gives 0 with kTrnOk.
  if (!file.is_transactions() || msn <= 0) {
    file.last_status = kTrnUnknownPackage;
    return 0;
  }
  return read_from_start(file, kGetEqual, 0, static_cast<uint32_t>(msn), tree, position);
}

int trn_read_at(TransactionFile& file, uint32_t position, TransactionItemPtr& tree) {
  return read_at(file, position, false, tree);
}

int trn_read_at_converted(TransactionFile& file, uint32_t position, TransactionItemPtr& tree) {
  return read_at(file, position, true, tree);
}

int trn_raw_first(TransactionFile& file, std::span<const uint8_t>& record, uint32_t& position) {
  return raw_read(file, first_op(file), false, record, position);
}

int trn_raw_next(TransactionFile& file, std::span<const uint8_t>& record, uint32_t& position) {
  return raw_read(file, kGetNext, true, record, position);
}
