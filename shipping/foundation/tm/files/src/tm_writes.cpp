// Writing trees and stored records, and deleting shipments.
#include <vector>

#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"
#include "tm_records_io.h"
#include "tm_tree_codec.h"

namespace {

using namespace trn_btrieve;

// A null position inserts a new record, any other updates the record there. Both callers hold the
// file access while this runs.
int write_stored(TransactionFile& file, std::span<const uint8_t> record, const uint32_t* position) {
  const int16_t status = position ? trn_update_raw_at(file, record, *position) : trn_insert_raw(file, record);
  if (status != kOk) file.last_status = kTrnWriteFailed;
  return status == kOk;
}

// Deletes the record the handle stands on at position, unless it is not a shipment.
uint16_t delete_current(TransactionFile& file, uint32_t length, uint32_t position) {
  // The check comes before the delete, which names no record itself and acts on the one just read.
  if (trn_buffer_msn(file, length) <= 0) return kTrnUnknownPackage;
  uint32_t zero = 0;
  TrnKey key;
  if (trn_call_with(file, kDelete, nullptr, zero, key, 0) != kOk) return kTrnUnknownPackage;
  // Set only once the delete has succeeded, so a refused one leaves the earlier value.
  file.deleted_position = position;
  return kTrnOk;
}

}  // namespace

int trn_raw_write(TransactionFile& file, std::span<const uint8_t> record, const uint32_t* position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  return write_stored(file, record, position);
}

int trn_write(TransactionFile& file, const TransactionItem& top, const uint32_t* position) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  // The tree is laid out in a local buffer first; one that does not fit fails before any call
  // reaches the file.
  std::vector<uint8_t> stored(kRecordBufferSize);
  size_t length = 0;
  if (!trn_serialise_record(top, stored, length)) {
    file.last_status = kTrnWriteFailed;
    return 0;
  }
  return write_stored(file, std::span(stored.data(), length), position);
}

uint16_t trn_delete_key(TransactionFile& file, int32_t msn) {
  TrnFileAccess access(file, kTrnUnknownPackage);
  if (!access.held()) return file.last_status;
  // Refusing negative numbers before the cast matters: -1 would become 0xFFFFFFFF, the key under
  // which tagged fields are stored in close-out files.
  if (!file.is_transactions() || msn <= 0) return kTrnUnknownPackage;
  TrnKey key = TrnKey::number(static_cast<uint32_t>(msn));
  uint32_t length = 0, position = 0;
  // The position has to be fetched while the record still exists, because delete_current reports
  // it afterwards.
  if (trn_call(file, kGetEqual, length, key, 0) != kOk || !trn_position(file, position)) return kTrnUnknownPackage;
  return delete_current(file, length, position);
}

uint16_t trn_delete_at(TransactionFile& file, uint32_t position) {
  TrnFileAccess access(file, kTrnUnknownPackage);
  if (!access.held()) return file.last_status;
  if (!file.is_transactions()) return kTrnUnknownPackage;
  // Get Direct takes the wanted position from the first four bytes of the data buffer and then
  // overwrites them with the record. The length goes in as the room available and comes back as
  // the record's size, which delete_current needs.
  store_as<uint32_t>(file.record.data(), position);
  uint32_t length = static_cast<uint32_t>(file.record.size());
  TrnKey key;
  if (trn_call_with(file, kGetDirect, file.record.data(), length, key, 0) != kOk) return kTrnUnknownPackage;
  return delete_current(file, length, position);
}
