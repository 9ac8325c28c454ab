// What every record operation of the Transaction Manager shares: the file's lock for the length of
// one call sequence, the call on the handle's position block, and keeping a walk's place.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "foundation/server/server_gate.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_status.h"
#include "tm_btrieve.h"

constexpr std::chrono::milliseconds kTrnFileLockTimeout{foundation::kTaskMutexWaitMs};
static_assert(kTrnConflictingTask == foundation::kStatusTaskConflict);

// Holds the file's mutex through the request gate's lock on a handle, or says why not: the file is
// not open (not_open_status) or the lock was not had within 45 s (127). The status lands in the
// handle's last_status either way.
class TrnFileAccess {
 public:
  explicit TrnFileAccess(TransactionFile& file, uint16_t not_open_status = kTrnNotOpen);
  // The same with a wait of its own in place of the 45 s, so that a time-out can be tried quickly.
  TrnFileAccess(TransactionFile& file, uint16_t not_open_status, std::chrono::milliseconds wait);
  ~TrnFileAccess();
  TrnFileAccess(const TrnFileAccess&) = delete;
  TrnFileAccess& operator=(const TrnFileAccess&) = delete;
  bool held() const { return held_; }

 private:
  // False, with not_open_status, when there is no mutex to take.
  bool is_open(uint16_t not_open_status);
  void settle(int16_t status);

  TransactionFile& file_;
  bool held_ = false;
};

// A key buffer holding value (the rest zero).
struct TrnKey {
  char bytes[trn_btrieve::kKeyLength] = {};
  TrnKey() = default;
  explicit TrnKey(const void* value, size_t length);
  static TrnKey number(uint32_t value) { return TrnKey(&value, sizeof value); }
};

// One call on the handle's position block with the record buffer as data.
[[nodiscard]] int16_t trn_call(TransactionFile& file, uint16_t op, uint32_t& length, TrnKey& key, int8_t key_number);
// One call with another data buffer.
[[nodiscard]] int16_t trn_call_with(TransactionFile& file, uint16_t op, void* data, uint32_t& length, TrnKey& key,
                      int8_t key_number);

// The position of the record the handle stands on; false when it stands on none.
[[nodiscard]] bool trn_position(TransactionFile& file, uint32_t& position);
// Puts the handle back on the record at saved before a walk goes on, unless it is there already
// (or stands on the place of that record, deleted through this handle).
[[nodiscard]] int16_t trn_reposition(TransactionFile& file, uint32_t saved, int8_t key_number);

// The MSN at offset 12 of the record in the buffer, or 0 when the record is too short to hold one.
int32_t trn_buffer_msn(const TransactionFile& file, uint32_t length);
