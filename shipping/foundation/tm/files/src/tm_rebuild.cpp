// Rebuilding a transactions file whose stored item sizes are older than the program's. The new
// file is written whole and committed (synced) under a temporary name, then renamed over the old
// one: at every moment one complete file bears the name.
#include <string>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_fs.h"
#include "foundation/tm/tm_log.h"
#include "foundation/tm/tm_status.h"
#include "foundation/tm/tm_step.h"
#include "tm_access.h"
#include "tm_create.h"
#include "tm_records_io.h"
#include "tm_tree_codec.h"

namespace {

using namespace trn_btrieve;

constexpr const char* kRebuildName = "TRANSFIX.TMP";

// Copies every shipment of old into fresh, converted, in one step.
uint16_t copy_converted(TransactionFile& old, TransactionFile& fresh) {
  if (!trn_begin_step()) return kTrnWriteFailed;
  std::vector<uint8_t> stored(kRecordBufferSize);
  uint32_t length = 0;
  TrnKey key;
  int16_t got = trn_call(old, kStepFirst, length, key, 0);
  for (; got == kOk; got = trn_call(old, kStepNext, length, key, 0)) {
    if (trn_buffer_msn(old, length) <= 0) continue;  // the control record; the new file has its own
    TransactionItemPtr tree;
    size_t size = 0;
    if (uint16_t parsed = trn_parse_record(std::span(old.record.data(), length), old.program_types, tree);
        parsed != kTrnOk) {
      trn_abort_step();
      return parsed;
    }
    if (!trn_serialise_record(*tree, stored, size) || trn_insert_raw(fresh, std::span(stored.data(), size)) != kOk) {
      trn_abort_step();
      return kTrnWriteFailed;
    }
  }
  if (got != kEndOfFile) {
    trn_abort_step();
    return kTrnReadFailed;
  }
  return trn_end_step() ? kTrnOk : kTrnWriteFailed;
}

}  // namespace

uint16_t trn_fix_record_lengths(TransactionFile& file, const char* path) {
  trn_log("");
  trn_log("Fixing transaction file record lengths...");
  const std::string target(path);
  const std::string temp = trn_directory_of(target) + kRebuildName;

  TransactionFile fresh;
  fresh.position_block = std::make_unique<uint8_t[]>(kPositionBlockSize);
  fresh.record.assign(kRecordBufferSize, 0);
  fresh.flags = kTrnFlagTransactions;
  fresh.program_types = file.program_types;
  fresh.mutex = std::make_unique<platform::Mutex>();
  uint16_t status = trn_create_file(temp, fresh);
  if (status == kTrnOk) status = copy_converted(file, fresh);
  trn_close(fresh);  // every change is committed: the new file is complete on disk
  if (status != kTrnOk) {
    trn_remove_file(temp);
    return status;
  }

  uint32_t length = 0;
  TrnKey key;
  // The replace below is what decides; a failed close shows there or in the open after it.
  (void)trn_call_with(file, kClose, nullptr, length, key, 0);
  if (!trn_replace_file(temp, target)) {
    trn_remove_file(temp);
    // The old file is still whole; the handle goes back to it so that the open can fail cleanly.
    (void)trn_open_engine_file(target, file);  // the rename failure is what gets reported
    return kTrnRenameFailed;
  }
  if (trn_open_engine_file(target, file) != kTrnOk) return kTrnOpenFailed;
  if (uint16_t read = trn_read_control(file); read != kTrnOk) return read;
  file.flags &= static_cast<uint16_t>(~kTrnFlagConvert);
  return kTrnOk;
}
