// The byte-0 file lock around each operation on a shared file, with the header re-read on entry
// and written back on exit. A change cut short by its writer is rolled back before the header is
// read, and the operation's own writes reach the file journaled, at the release.
//
// An exclusive file takes no lock and reads no header: nothing else changes it. Its writer's
// operations are journaled in batches, committed when an operation ends with enough held back.
#include "batch.h"
#include "byte_lock.h"
#include "change.h"
#include "functions.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

constexpr int f_lock = fn::kMuLock;
constexpr int f_release = fn::kMuRelease;

// A process that owns the file exclusively is alive: its journal is its own business.
bool owned_elsewhere(const OpenFile& file) { return byte_locked_elsewhere(file.fd, kOwnerByte, F_WRLCK); }

// A reader rolls a change cut short back like a writer: under the write lock, which it then
// turns back into its read lock.
int recover_for_reader(OpenFile& file) {
  if (owned_elsewhere(file)) return 0;
  int pending = journal_pending(file);
  if (pending <= 0) return pending;
  lock_byte0(file.fd, F_UNLCK);
  bool locked = false;
  for (int a = 0; !locked && lock_wait(a); ++a) locked = lock_byte0(file.fd, F_WRLCK) == 0;
  if (!locked) return RECFILE_FAIL(SourceUnit::Mu, f_lock, kLockNotObtained);
  int result = recover_file(file);
  if (lock_byte0(file.fd, F_RDLCK) != 0) return RECFILE_FAIL(SourceUnit::Mu, f_lock, kLockNotObtained);
  return result;
}

// True when the change counter in the file is the one of the header this handle holds: no
// process has begun a change since the header was read, so header and cached nodes still hold.
bool unchanged_since_read(const OpenFile& file) {
  uint32_t on_disk = 0;
  return platform::pread_all(file.fd, &on_disk, sizeof on_disk, kChangeCounterOffset) &&
         on_disk == change_counter(file.master());
}

// A read-only handle writes nothing, but holds a read lock through the operation so that no
// writer changes the file under it.
int lock_for_reading(OpenFile& file) {
  if (file.lock_held) return 0;
  for (int a = 0; lock_wait(a); ++a) {
    if (lock_byte0(file.fd, F_RDLCK) != 0) continue;
    int got = 0;
    if (!unchanged_since_read(file)) {
      uint32_t before = change_counter(file.master());
      got = recover_for_reader(file);
      if (got == 0) got = read_header(file);
      if (got == 0 && change_counter(file.master()) != before) drop_cached_nodes(file);
    }
    if (got == 0) {
      file.lock_held = true;
      file.os_locked = true;
      return 1;
    }
    lock_byte0(file.fd, F_UNLCK);
    if (last_error().code == kBadFile) return RECFILE_FAIL(SourceUnit::Mu, f_lock, kKeepCode);
  }
  return RECFILE_FAIL(SourceUnit::Mu, f_lock, kHeaderNotRefreshed);
}

int unlock(OpenFile& file) {
  file.lock_held = false;
  file.os_locked = false;
  if (lock_byte0(file.fd, F_UNLCK) != 0) return RECFILE_FAIL(SourceUnit::Mu, f_release, kLockNotReleased);
  return 0;
}

// The end of an operation on an exclusive file.
int end_exclusive(OpenFile& file) {
  file.lock_held = false;
  return end_batched_operation(file) < 0 ? RECFILE_FAIL(SourceUnit::Mu, f_release, kHeaderWriteAtRelease) : 0;
}

}  // namespace

int mu_lock(OpenFile& file) {
  if (!file.shared()) {
    if (file.lock_held) return 0;
    file.lock_held = true;
    return 1;
  }
  if (file.read_only()) return lock_for_reading(file);
  if (file.lock_held) return 0;
  bool locked = false;
  for (int a = 0; !locked && lock_wait(a); ++a) locked = lock_byte0(file.fd, F_WRLCK) == 0;
  if (!locked) return RECFILE_FAIL(SourceUnit::Mu, f_lock, kLockNotObtained);
  bool owned = owned_elsewhere(file);
  if (!owned && recover_file(file) < 0) {
    lock_byte0(file.fd, F_UNLCK);
    return RECFILE_FAIL(SourceUnit::Mu, f_lock, kKeepCode);
  }
  uint32_t before = change_counter(file.master());
  uint64_t size = 0;
  if (read_header(file, &size) < 0) {
    bool bad = last_error().code == kBadFile;
    lock_byte0(file.fd, F_UNLCK);
    // A live owner may be in the middle of writing its header.
    if (owned) return RECFILE_FAIL(SourceUnit::Mu, f_lock, kHeldExclusively);
    return RECFILE_FAIL(SourceUnit::Mu, f_lock, bad ? kKeepCode : kHeaderNotRefreshed);
  }
  if (change_counter(file.master()) != before) drop_cached_nodes(file);
  uint16_t owner = file.master().owner;
  if (owner != 0 && owner != lock_process_id() && owned) {
    lock_byte0(file.fd, F_UNLCK);
    return RECFILE_FAIL(SourceUnit::Mu, f_lock, kHeldExclusively);
  }
  file.lock_held = true;
  file.os_locked = true;
  if (file.change) file.change->begin(file.headers.data(), file.header_area_size, size);
  // The mark of an owner that is gone no longer holds anyone off: the next header write drops it.
  if (owner != 0 && owner != lock_process_id()) file.master().owner = 0;
  return 1;
}

int mu_release(OpenFile& file, int taken) {
  if (taken <= 0) return 0;
  OpenFile* one = &file;
  return mu_release_group(&one, 1);
}

int mu_release_group(OpenFile* const* files, size_t count) {
  if (count > 0 && !files[0]->os_locked) {
    for (size_t i = 1; i < count; ++i) files[i]->lock_held = false;
    return end_exclusive(*files[0]);
  }
  int result = 0;
  for (size_t i = 0; i < count; ++i) {
    OpenFile& file = *files[i];
    file.seen_change = advance_change(file.master());
    if (write_header(file, kStateClean) < 0) result = RECFILE_FAIL(SourceUnit::Mu, f_release, kHeaderWriteAtRelease);
  }
  if (result == 0 && commit_changes(files, count) < 0) {
    result = RECFILE_FAIL(SourceUnit::Mu, f_release, kHeaderWriteAtRelease);
  }
  for (size_t i = 0; i < count; ++i) {
    if (result < 0) abandon_change(*files[i]);
    if (unlock(*files[i]) < 0) result = -1;
  }
  return result;
}

int mu_release_nowrite(OpenFile& file, int taken) {
  if (taken <= 0) return 0;
  if (!file.os_locked) return end_exclusive(file);
  // What the operation wrote stays: a flush writes its header itself.
  OpenFile* one = &file;
  int result = commit_changes(&one, 1) < 0 ? RECFILE_FAIL(SourceUnit::Mu, f_release, kHeaderWriteAtRelease) : 0;
  if (result < 0) abandon_change(file);
  if (unlock(file) < 0) result = -1;
  return result;
}

int mu_abandon(OpenFile& file, int taken) {
  if (taken <= 0) return 0;
  if (!file.os_locked) {
    // The batch holds the earlier operations too; the caller has put back what this one changed.
    file.lock_held = false;
    return 0;
  }
  abandon_change(file);
  return unlock(file);
}

}  // namespace recfile
