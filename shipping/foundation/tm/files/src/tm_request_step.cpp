// Steps over several files, and the record calls made inside them.
#include "foundation/tm/tm_request_step.h"

#include <chrono>
#include <mutex>

#include "foundation/tm/tm_status.h"
#include "foundation/tm/tm_step.h"
#include "tm_access.h"
#include "tm_records_io.h"
#include "tm_tree_codec.h"

namespace {

// Groups changes to several files into one step that is kept or undone as a whole. TrnStep takes
// the process lock, then the files in the order given, then begins the step; unless commit was
// called, its destructor aborts it. The trn_step_ functions take no lock and are meant for use
// while a TrnStep holds the files.
constexpr int16_t kDataBufferLength = 22;  // the record manager's answer for a record too long

// One lock for the whole process, as a step belongs to no single file. It is not recursive: a
// thread must not start a second TrnStep while it holds one.
std::timed_mutex& process_step_lock() {
  static std::timed_mutex lock;
  return lock;
}

}  // namespace

TrnStep::TrnStep(std::initializer_list<TransactionFile*> files) : process_(process_step_lock(), std::defer_lock) {
  if (!process_.try_lock_for(kTrnFileLockTimeout)) {
    status_ = kTrnConflictingTask;
    return;
  }
  for (TransactionFile* file : files) {
    files_.push_back(std::make_unique<TrnFileAccess>(*file));
    if (!files_.back()->held()) {
      status_ = file->last_status;
      return;
    }
  }
  begun_ = trn_begin_step() == 1;
  if (!begun_) status_ = kTrnWriteFailed;
}

TrnStep::~TrnStep() {
  if (begun_) trn_abort_step();
}

bool TrnStep::commit() {
  if (!begun_) return false;
  // Cleared before the step ends, so the destructor does not abort whatever the outcome, and a
  // second commit returns false.
  begun_ = false;
  if (trn_end_step() == 1) return true;
  status_ = kTrnWriteFailed;
  return false;
}

int16_t trn_step_insert(TransactionFile& file, std::span<const uint8_t> record) { return trn_insert_raw(file, record); }

int16_t trn_step_insert_tree(TransactionFile& file, const TransactionItem& tree) {
  std::vector<uint8_t> stored(trn_btrieve::kRecordBufferSize);
  size_t length = 0;
  if (!trn_serialise_record(tree, stored, length)) return kDataBufferLength;
  return trn_insert_raw(file, std::span(stored.data(), length));
}

int16_t trn_step_delete_at(TransactionFile& file, uint32_t position) {
  store_as<uint32_t>(file.record.data(), position);
  uint32_t length = static_cast<uint32_t>(file.record.size());
  TrnKey key;
  if (int16_t got = trn_call_with(file, trn_btrieve::kGetDirect, file.record.data(), length, key, 0);
      got != trn_btrieve::kOk)
    return got;
  uint32_t zero = 0;
  // Delete removes the record the handle stands on, hence the Get Direct before it.
  int16_t deleted = trn_call_with(file, trn_btrieve::kDelete, nullptr, zero, key, 0);
  if (deleted == trn_btrieve::kOk) file.deleted_position = position;
  return deleted;
}
