// The record lock table in the data file's header: up to 30 {record, process} entries.
#include "functions.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

// Scans only the first lock_count entries; slots past them are cleared and must not match. Gives
// the index, or -1.
int find_entry(const FileHeader& m, uint32_t record) {
  for (int i = 0; i < m.lock_count; ++i) {
    if (m.locks[i].record == record) return i;
  }
  return -1;
}

// The last entry takes the place of the removed one.
void remove_entry(FileHeader& m, int i) {
  // With three entries and i = 0, entry 2 moves to slot 0, slot 2 is cleared and the count becomes
  // 2. When i is the last entry, it is copied onto itself and then cleared.
  m.locks[i] = m.locks[m.lock_count - 1];
  m.locks[m.lock_count - 1] = RecordLockEntry{};
  --m.lock_count;
}

}  // namespace

// An entry held by this process does not count as locked.
bool record_locked_by_other(const OpenFile& data, uint32_t record) {
  int i = find_entry(data.master(), record);
  return i >= 0 && data.master().locks[i].process != lock_process_id();
}

int mu_lock_record(OpenFile& data, uint32_t record) {
  constexpr int f = fn::kLockRecord;
  if (!data.shared()) return 0;
  int taken = mu_lock(data);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Mu, f, kKeepCode);
  FileHeader& m = data.master();
  uint16_t self = lock_process_id();
  int i = find_entry(m, record);
  if (i < 0) {
    // Checked before the table is touched, so the file lock can be given back without writing the
    // header.
    if (m.lock_count >= kRecordLockSlots) {
      mu_release_nowrite(data, taken);
      return RECFILE_FAIL(SourceUnit::Mu, f, kLockTableFull);
    }
    i = m.lock_count++;
    m.locks[i] = RecordLockEntry{record, self, 0};
  }
  // A new entry already carries self, so it passes here just like a lock this process held before:
  // locking a record twice succeeds and leaves one entry.
  if (m.locks[i].process == self) {
    if (mu_release(data, taken) < 0) return RECFILE_FAIL(SourceUnit::Mu, f, kLocksNotReleased);
    return 0;
  }
  if (mu_release_nowrite(data, taken) < 0) return RECFILE_FAIL(SourceUnit::Mu, f, kLocksNotReleased);
  return RECFILE_FAIL(SourceUnit::Mu, f, kRecordLocked);
}

// Record 0 stands for all the locks of this process. A record with no entry gives 0; one locked by
// another process stays locked and gives -1.
int mu_unlock_record(OpenFile& data, uint32_t record) {
  if (!data.shared()) return 0;
  int taken = mu_lock(data);
  if (taken < 0) return -1;
  FileHeader& m = data.master();
  uint16_t self = lock_process_id();
  int result = 0;
  if (record == 0) {
    // Runs downwards because remove_entry fills the gap from the end, with an entry already looked
    // at. Going up, the moved entry would be skipped.
    for (int i = m.lock_count - 1; i >= 0; --i) {
      if (m.locks[i].process == self) remove_entry(m, i);
    }
  } else if (int i = find_entry(m, record); i >= 0) {
    if (m.locks[i].process == self) {
      remove_entry(m, i);
    } else {
      result = -1;
    }
  }
  if (mu_release(data, taken) < 0) return -1;
  return result;
}

}  // namespace recfile
