// Switching an open file between shared and exclusive access. Exclusive access is recorded on
// disk as the owner's process number, which every other process's lock refresh refuses.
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
    file.access = static_cast<uint16_t>(access | kShared | kWriteThrough);
    for (auto& tree : file.trees) {
      if (tree && !file.is_data()) flen_set_cache(tree.get(), kCacheShared, 1);
    }
    int taken = mu_lock(file);  // the refresh reads the owner back from disk: clear it after
    if (taken < 0) return RECFILE_FAIL(SourceUnit::Btree, f, kKeepCode);
    file.master().owner = 0;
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
    if (owner == self) {
      mu_release_nowrite(file, taken);
      return 0;
    }
    if (owner != 0) {
      mu_release_nowrite(file, taken);
      return RECFILE_FAIL(SourceUnit::Btree, f, kHeldExclusively);
    }
    file.master().owner = self;
    // A read-only handle writes nothing, so it reserves the file only in its own memory.
    file.access = static_cast<uint16_t>((access & ~kShared) | kWriteThrough);
    if (mu_release(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Btree, f, kLockNotObtained);
    return file.access;
  }

  file.access = static_cast<uint16_t>((file.access & kShared) | access | kWriteThrough);
  return file.access;
}

}  // namespace recfile
