// One step of the record manager over some open Transaction Manager files, for the requests whose
// changes to several records (and files) are kept or lost as one.
//
// The record manager's step belongs to the whole process: a write made by another thread while it
// runs would become part of it. So a step holds one process-wide lock, and the lock of each of its
// files, from its beginning to its end; the writes inside use the unlocked record calls below.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"

class TrnFileAccess;

class TrnStep {
 public:
  // Takes the locks and begins the step; status() says why not.
  explicit TrnStep(std::initializer_list<TransactionFile*> files);
  // Undoes the step unless it was committed.
  ~TrnStep();
  TrnStep(const TrnStep&) = delete;
  TrnStep& operator=(const TrnStep&) = delete;

  bool begun() const { return begun_; }
  // kTrnOk, 127 when a lock was not had in time, 50 when the step could not begin.
  uint16_t status() const { return status_; }
  // Ends the step, keeping its changes; false (everything undone) when that failed.
  [[nodiscard]] bool commit();

 private:
  std::unique_lock<std::timed_mutex> process_;
  std::vector<std::unique_ptr<TrnFileAccess>> files_;
  bool begun_ = false;
  uint16_t status_ = 0;
};

// Record calls inside a step (the file's lock held): record manager statuses.
[[nodiscard]] int16_t trn_step_insert(TransactionFile& file, std::span<const uint8_t> record);
[[nodiscard]] int16_t trn_step_insert_tree(TransactionFile& file, const TransactionItem& tree);
// Deletes the record at position, of either kind of file.
[[nodiscard]] int16_t trn_step_delete_at(TransactionFile& file, uint32_t position);
