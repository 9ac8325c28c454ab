// The file lock, calls on a handle, positions.
#include "tm_access.h"

#include <cstring>

// Takes a file's mutex for the life of one object and makes the record manager calls that run
// under it. The calls here go through trn_call_with, which also keeps the handle's
// deleted_position up to date; trn_position and trn_reposition build on it to save and restore a
// walk's place. Nothing below takes the lock itself, so a caller checks held() first.
TrnFileAccess::TrnFileAccess(TransactionFile& file, uint16_t not_open_status) : file_(file) {
  if (is_open(not_open_status)) settle(foundation::srv_lock(file.mutex.get()));
}

TrnFileAccess::TrnFileAccess(TransactionFile& file, uint16_t not_open_status, std::chrono::milliseconds wait)
    : file_(file) {
  if (!is_open(not_open_status)) return;
  const uint32_t result = file.mutex->wait(static_cast<uint32_t>(wait.count()));
  // An abandoned mutex still passes to the waiter, so it counts as held and must be released like
  // any other.
  settle(result == platform::WAIT_OBJECT_0 || result == platform::WAIT_ABANDONED ? kTrnOk : kTrnConflictingTask);
}

TrnFileAccess::~TrnFileAccess() {
  if (held_) foundation::srv_unlock(file_.mutex.get());
}

bool TrnFileAccess::is_open(uint16_t not_open_status) {
  // Never without a mutex: the gate's lock on none would close the process's gate.
  if (file_.is_open() && file_.mutex != nullptr) return true;
  file_.last_status = not_open_status;
  return false;
}

void TrnFileAccess::settle(int16_t status) {
  held_ = status == kTrnOk;
  file_.last_status = held_ ? kTrnOk : kTrnConflictingTask;
}

TrnKey::TrnKey(const void* value, size_t length) {
  std::memcpy(bytes, value, length < sizeof bytes ? length : sizeof bytes);
}

int16_t trn_call_with(TransactionFile& file, uint16_t op, void* data, uint32_t& length, TrnKey& key,
                      int8_t key_number) {
  // Any call but these moves the handle off a deleted record's place.
  if (op != trn_btrieve::kGetPosition && op != trn_btrieve::kStat) file.deleted_position = 0;
  return trn_btrieve::call(op, file.position_block.get(), data, &length, key.bytes, key_number);
}

int16_t trn_call(TransactionFile& file, uint16_t op, uint32_t& length, TrnKey& key, int8_t key_number) {
  // Offers the whole buffer; after the call, length is what the manager set.
  length = static_cast<uint32_t>(file.record.size());
  return trn_call_with(file, op, file.record.data(), length, key, key_number);
}

bool trn_position(TransactionFile& file, uint32_t& position) {
  uint8_t bytes[4];
  uint32_t length = sizeof bytes;
  TrnKey key;
  if (trn_call_with(file, trn_btrieve::kGetPosition, bytes, length, key, 0) != trn_btrieve::kOk) return false;
  position = load_as<uint32_t>(bytes);
  return true;
}

int16_t trn_reposition(TransactionFile& file, uint32_t saved, int8_t key_number) {
  if (file.deleted_position != 0 && file.deleted_position == saved) return trn_btrieve::kOk;
  uint32_t current = 0;
  if (trn_position(file, current) && current == saved) return trn_btrieve::kOk;
  // Get Direct takes the position from the first four bytes of the data buffer, so the record held
  // there is lost.
  store_as<uint32_t>(file.record.data(), saved);
  uint32_t length = static_cast<uint32_t>(file.record.size());
  TrnKey key;
  return trn_call_with(file, trn_btrieve::kGetDirect, file.record.data(), length, key, key_number);
}

int32_t trn_buffer_msn(const TransactionFile& file, uint32_t length) {
  // The buffer outlives each record, so length must be the one the last read returned; 15 gives 0,
  // 16 is enough.
  if (length < offsetof(RecordHeader, msn) + sizeof(int32_t)) return 0;
  return load_as<int32_t>(&file.record[offsetof(RecordHeader, msn)]);
}
