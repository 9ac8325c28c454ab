// Switching an open file between shared and exclusive access. Exclusive access is recorded on
// disk as the owner's process number, and held by the owner lock for as long as the owner has the
// file open: a mark whose lock is gone is that of a process that died, and holds nobody off.
#include "batch.h"
#include "byte_lock.h"
#include "change.h"
#include "functions.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {

int btree_set_mode(OpenFile& file, uint16_t access) {
  constexpr int f = fn::kSetMode;
  if (access == 0) return file.access;
  if ((access & (kExclusive | kShared)) == 0) return RECFILE_FAIL(SourceUnit::Btree, f, kBadArgument);
  bool want_exclusive = (access & kExclusive) != 0;
  bool is_exclusive = (file.access & kExclusive) != 0;

  if (!want_exclusive && is_exclusive) {
    if (file.master().owner != lock_process_id()) return RECFILE_FAIL(SourceUnit::Btree, f, kHeldExclusively);
    // What the batch holds back goes to the file before others may change it.
    if (file.batched() && commit_batch(file) < 0) return RECFILE_FAIL(SourceUnit::Btree, f, kKeepCode);
    if (file.change) file.change->end();
    file.access = static_cast<uint16_t>(access | kShared | kWriteThrough);
    int taken = mu_lock(file);  // the refresh reads the owner back from disk: clear it after
    if (taken < 0) return RECFILE_FAIL(SourceUnit::Btree, f, kKeepCode);
    file.master().owner = 0;
    if (file.owns) {
      lock_byte(file.fd, kOwnerByte, F_UNLCK);
      file.owns = false;
    }
    if (taken == 0) return file.access;
    if (mu_release(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Btree, f, kKeepCode);
    return file.access;
  }

  if (want_exclusive && !is_exclusive) {
    if (file.is_data() && file.master().open_count > 1) {
      uint16_t self = lock_process_id();
      const FileHeader& m = file.master();
      for (int i = 0; i < m.lock_count; ++i) {
        if (m.locks[i].process != self) return RECFILE_FAIL(SourceUnit::Btree, f, kLockNotObtained);
      }
    }
    int taken = mu_lock(file);
    if (taken < 0) return RECFILE_FAIL(SourceUnit::Btree, f, kLockNotObtained);
    uint16_t self = lock_process_id();
    if (self == 0) {
      mu_release_nowrite(file, taken);
      return RECFILE_FAIL(SourceUnit::Btree, f, kKeepCode);  // no number to own the file with
    }
    uint16_t owner = file.master().owner;
    bool owner_alive = byte_locked_elsewhere(file.fd, kOwnerByte, F_WRLCK);
    if (owner == self && owner_alive) {
      mu_release_nowrite(file, taken);
      return 0;
    }
    if (owner != 0 && owner_alive) {
      mu_release_nowrite(file, taken);
      return RECFILE_FAIL(SourceUnit::Btree, f, kHeldExclusively);
    }
    // A read-only handle writes nothing, so it reserves the file only in its own memory.
    if (!file.read_only()) {
      if (lock_byte(file.fd, kOwnerByte, F_WRLCK) != 0) {
        mu_release_nowrite(file, taken);
        return RECFILE_FAIL(SourceUnit::Btree, f, kHeldExclusively);
      }
      file.owns = true;
      file.master().owner = self;
    }
    file.access = static_cast<uint16_t>((access & ~kShared) | kWriteThrough);
    if (mu_release(file, taken) < 0) {
      if (file.owns) lock_byte(file.fd, kOwnerByte, F_UNLCK);
      file.owns = false;
      return RECFILE_FAIL(SourceUnit::Btree, f, kLockNotObtained);
    }
    return file.access;
  }

  file.access = static_cast<uint16_t>((file.access & kShared) | access | kWriteThrough);
  return file.access;
}

}  // namespace recfile
