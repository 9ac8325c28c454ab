// Opening, closing and flushing files, and the trees of an index file.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "batch.h"
#include "block_cache.h"
#include "byte_lock.h"
#include "change.h"
#include "functions.h"
#include "header_check.h"
#include "node_cache.h"
#include "platform/os.h"
#include "process_state.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

// Failures that another attempt may get past; the rest are final.
bool transient(int err) {
  return err == EINTR || err == EAGAIN || err == EMFILE || err == ENFILE || err == EBUSY || err == ENOMEM ||
         err == ETXTBSY;
}

void forget_tree(TreeHandle& tree) {
  ProcessState& ps = process_state();
  // Runs before the tree is freed, because the caches and the open list refer to it by address. A
  // data file's handle was never listed, so the erase below finds nothing for it.
  if (tree.cache_kind == kCacheShared && ps.shared_cache) ps.shared_cache->drop_tree(&tree);
  ps.open_trees.erase(std::remove(ps.open_trees.begin(), ps.open_trees.end(), &tree), ps.open_trees.end());
  // The shared table goes with the last open tree; flen_set_cache builds another when a tree asks
  // for it.
  if (ps.open_trees.empty()) ps.shared_cache.reset();
}

}  // namespace

TreeHandle::TreeHandle() = default;
TreeHandle::~TreeHandle() = default;
FileHeader& TreeHandle::header() { return file->headers[index]; }
const FileHeader& TreeHandle::header() const { return file->headers[index]; }

OpenFile::OpenFile() = default;

OpenFile::~OpenFile() {
  // Cleans up after a failed open or create. After flen_close it finds no trees and a descriptor
  // of -1, so nothing is forgotten or closed twice.
  leave_group(*this);
  for (auto& tree : trees) {
    if (tree) forget_tree(*tree);
  }
  if (fd >= 0) platform::os().close(fd);
}

// Gives a tree of an index file its key buffer, key geometry and default cache.
int set_up_tree(OpenFile& file, uint16_t index) {
  auto tree = std::make_unique<TreeHandle>();
  tree->file = &file;
  tree->index = index;
  const FileHeader& h = file.headers[index];
  tree->current_key.assign(h.key_length, 0);
  bool leading = (h.kind & kKindLeadingTie) != 0;
  // The stored length includes the 4-byte tie breaker. A trailing one is hidden from the caller,
  // so a stored length of 14 leaves 10; a leading one stays counted, and comparison starts behind
  // it at offset 4.
  tree->caller_key_length = h.has_tie_breaker && !leading ? h.key_length - 4 : h.key_length;
  tree->compare_offset = leading ? 4 : 0;
  tree->capacity = static_cast<uint16_t>(2 * h.order);
  TreeHandle* raw = tree.get();
  if (file.trees.size() <= index) file.trees.resize(index + 1);
  file.trees[index] = std::move(tree);
  // The tree must be listed before flen_set_cache runs, which walks this list to size the shared
  // table and to hand out the pointers to it.
  process_state().open_trees.push_back(raw);
  ProcessState& ps = process_state();
  if (flen_set_cache(raw, ps.cache_kind, ps.cache_pages) < 0) {
    return RECFILE_FAIL(SourceUnit::Flen, fn::kTreeSetUp, kCacheNotSetUp);
  }
  return 0;
}

// Returns the index of the new tree, or -1. The checks come before the first header field is
// changed, so refused arguments leave the file as it was.
int flen_add_tree(OpenFile& file, uint16_t key_length, uint16_t flags) {
  constexpr int f = fn::kAddTree;
  if (file.read_only()) return RECFILE_FAIL(SourceUnit::Flen, f, kNotInThisMode);
  FileHeader& m = file.master();
  if (file.is_data() || m.tree_count >= m.max_trees) return RECFILE_FAIL(SourceUnit::Flen, f, kNoFreeTreeSlot);
  bool repeats = (flags & kKindRepeats) != 0;
  bool leading = (flags & kKindLeadingTie) != 0;
  uint16_t type = flags & kKindTypeMask;
  // The sum is made in int, so a length of 65534 is compared as 65538 and does not wrap round to
  // 2.
  if (repeats && key_length + 4 > kMaxKeyLength) return RECFILE_FAIL(SourceUnit::Flen, f, kKeyTooLong);
  if (type == 2) return RECFILE_FAIL(SourceUnit::Flen, f, kKeyTypeTwo);
  // Only the bare types 3 and 4 get a fixed length here; with any other flag set the caller's
  // length stands and must pass the minimum below.
  if (flags == 3) key_length = 2;
  if (flags == 4) key_length = 4;
  // A key of 10 bytes is stored as 14. With a leading tie breaker the caller's length already
  // counts those 4 bytes.
  if (repeats && !leading) key_length += 4;
  // Direction and repeats have header fields of their own; the leading-tie bit stays in the kind,
  // where set_up_tree reads it.
  uint16_t kind = flags & ~(kKindDescending | kKindRepeats);
  int order = process_state().order;
  // The minimum applies to the key without its tie breaker: type 3 with a leading one and a length
  // of 5 leaves 1 byte, less than 2, and is refused.
  if (!tree_shape_sound(key_length, kind, static_cast<uint16_t>(order)) || (leading && !repeats) ||
      key_length - (repeats ? 4 : 0) < (type == 3 ? 2 : type == 4 ? 4 : 1)) {
    return RECFILE_FAIL(SourceUnit::Flen, f, kBadArgument);
  }
  uint16_t index = static_cast<uint16_t>(m.tree_count);
  FileHeader& t = file.headers[index];
  t.root = 0;
  t.key_count = 0;
  t.last_serial = 0;
  t.used_count = 0;
  t.free_count = 0;
  t.free_head = 0;
  t.has_tie_breaker = repeats ? 1 : 0;
  t.direction = (flags & kKindDescending) ? -1 : 1;
  t.key_length = key_length;
  t.kind = kind;
  t.order = static_cast<uint16_t>(order);
  t.block_size = static_cast<uint16_t>(node_size(key_length, order));
  // Only the first tree sets the end of file; for a later one the nodes of the earlier trees
  // already lie behind the header area.
  if (index == 0) m.end_of_file = m.header_size;
  m.state = kStateChanging;
  if (set_up_tree(file, index) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  // Counted last, so a tree whose setup failed is not part of the count.
  ++m.tree_count;
  return index;
}

// Returns null on failure, with the reason in last_error(). A file not closed cleanly still yields
// a handle, but a read-only one with kNotClosedCleanly recorded, so a caller must look at more
// than the pointer.
FilePtr flen_open(const char* name, uint16_t access) {
  constexpr int f = fn::kOpen;
  if ((access & (kExclusive | kShared)) == 0) access |= kShared;
  auto file = std::make_unique<OpenFile>();
  file->name = name;
  for (int a = 0; lock_wait(a); ++a) {
    file->fd = platform::os().open(name, O_RDWR | O_CLOEXEC, 0);  // a program it starts holds no lock of it
    if (file->fd >= 0) break;
    if (errno == ENOENT) {
      RECFILE_FAIL(SourceUnit::Flen, f, kFileMissing);
      return nullptr;
    }
    if (!transient(errno)) break;
  }
  if (file->fd < 0) {
    RECFILE_FAIL(SourceUnit::Flen, f, kCannotOpen);
    return nullptr;
  }
  // Held for as long as the handle is open; a refusal only keeps the journal at the close.
  lock_byte(file->fd, kUserByte, F_RDLCK);

  // The headers are read before the file lock is held, so a writer in another process may change
  // them between the two reads; a header area that disagrees with the master header read just
  // before is read again a few times before the file counts as bad.
  constexpr int kHeaderReadRounds = 20;
  for (int round = 1;; ++round) {
    FileHeader master{};
    bool got = false;
    for (int a = 0; lock_wait(a); ++a) {
      if (platform::pread_all(file->fd, &master, sizeof master, 0)) {
        got = true;
        break;
      }
      if (errno == 0) break;  // the file is shorter than a header: no retry changes that
    }
    struct stat st {};
    if (!got || platform::os().fstat(file->fd, &st) != 0) {
      RECFILE_FAIL(SourceUnit::Flen, f, kHeaderUnreadable);
      return nullptr;
    }
    // The master header has to pass before its max_trees and header_size are used below as an
    // allocation size and a read length.
    bool sound = master_header_sound(master, static_cast<uint64_t>(st.st_size));
    if (!sound && round < kHeaderReadRounds) continue;
    if (master.magic != kMagic) RECFILE_FAIL(SourceUnit::Flen, f, kBadFile);
    if (!sound) {
      RECFILE_FAIL(SourceUnit::Flen, f, kBadFile);
      return nullptr;
    }

    try {
      // Sized by max_trees, not by the trees in use, so that flen_add_tree finds its slot already
      // in memory.
      file->headers.assign(master.max_trees, FileHeader{});
    } catch (const std::bad_alloc&) {
      RECFILE_FAIL(SourceUnit::Flen, f, kHandlesNotAllocatedAtOpen);
      return nullptr;
    }
    file->header_area_size = master.header_size;
    if (!platform::pread_all(file->fd, file->headers.data(), file->header_area_size, 0)) {
      RECFILE_FAIL(SourceUnit::Flen, f, kHeaderUnreadable);
      return nullptr;
    }
    // A difference between the two copies of the master header means that a writer came between
    // the reads, so the tree headers read with it may not match it.
    if (std::memcmp(&file->headers[0], &master, sizeof master) == 0 &&
        (file->is_data() || tree_headers_sound(file->headers.data()))) {
      break;
    }
    if (round == kHeaderReadRounds) {
      RECFILE_FAIL(SourceUnit::Flen, f, kBadFile);
      return nullptr;
    }
    usleep(1000);
  }
  if (!file->is_data()) access &= ~kRecordLocks;

  // Opened as shared whatever was asked, so that mu_lock takes the byte-0 lock, rolls back a
  // change cut short and reads the header again. btree_set_mode applies the wanted access at the
  // end.
  file->access = kShared;
  // Must exist before mu_lock, which begins the change on it.
  file->change = std::make_unique<Change>(file->name, sync_setting());
  file->blocks = std::make_unique<BlockCache>(file->is_data() ? kHeaderSize + file->master().user_header_size
                                                               : file->header_area_size);
  int taken = mu_lock(*file);
  if (taken < 0) {
    RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
    return nullptr;
  }
  // Tested only now because mu_lock may have restored the file and has refreshed the header.
  if (file->master().state != kStateClean) {
    access = kShared | kReadOnly;
    RECFILE_FAIL(SourceUnit::Flen, f, kNotClosedCleanly);
  }

  bool ok = true;
  if (file->is_data()) {
    // A data file gets one bare handle, with no key buffer or node cache.
    auto data = std::make_unique<TreeHandle>();
    data->file = file.get();
    file->trees.push_back(std::move(data));
  } else {
    for (uint16_t i = 0; ok && i < file->master().tree_count; ++i) ok = set_up_tree(*file, i) == 0;
  }
  if (ok) {
    // Raised under the lock and written by mu_release; flen_close takes it back.
    ++file->master().open_count;
    ok = btree_set_mode(*file, access) >= 0;
  }
  if (!ok) {
    // Abandoned rather than released, so the raised open count does not reach the file.
    mu_abandon(*file, taken);
    RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
    return nullptr;
  }
  if (mu_release(*file, taken) < 0) {
    RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
    return nullptr;
  }
  return file;
}

namespace {

void drop_own_record_locks(OpenFile& file) {
  if (!file.is_data()) return;
  uint16_t self = lock_process_id();
  FileHeader& m = file.master();
  // Counting down lets the last entry fill the gap, since it has already been looked at. With
  // locks A, own, B the pass keeps B, moves it over the own entry and ends with A, B.
  for (int i = m.lock_count - 1; i >= 0; --i) {
    if (m.locks[i].process != self) continue;
    m.locks[i] = m.locks[m.lock_count - 1];
    m.locks[m.lock_count - 1] = RecordLockEntry{};
    --m.lock_count;
  }
}

// The last handle to close, under the byte-0 lock, removes a journal that holds no change cut
// short: no other process can be about to use it, since every handle holds the user byte.
void remove_spent_journal(OpenFile& file) {
  // Asking for a write lock makes the read lock that flen_open puts on the user byte count as a
  // conflict, so a handle open in another process keeps the journal.
  if (!file.change || byte_locked_elsewhere(file.fd, kUserByte, F_WRLCK)) return;
  JournalFile& journal = file.change->journal();
  std::vector<uint8_t> image;
  if (!journal.open(false, file.fd)) return;
  // Only a result of exactly 0 removes the journal; a failed read or a complete change leaves it
  // for recovery.
  if (journal.read_complete(image) == 0) platform::os().unlink(journal.path().c_str());
}

bool take_byte0(OpenFile& file, bool wait) {
  // Without waiting there is a single attempt, as the loop ends once a reaches 1.
  for (int a = 0; wait ? lock_wait(a) != 0 : a == 0; ++a) {
    if (lock_byte0(file.fd, F_WRLCK) == 0) return true;
  }
  return false;
}

// An exclusive writer's close: its last batch with the header that gives the file up, under the
// byte-0 lock, so that whoever comes next finds the journal done with.
int close_batched(OpenFile& file) {
  constexpr int f = fn::kClose;
  bool locked = take_byte0(file, true);
  drop_own_record_locks(file);
  FileHeader& m = file.master();
  // The header gives up its count and owner before commit_batch, so both go out with the last
  // batch.
  if (m.open_count > 0) --m.open_count;
  if (m.owner == lock_process_id()) m.owner = 0;
  int result = 0;
  if (commit_batch(file) < 0) result = RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  file.change->end();
  // The file has to be on disk before the journal is removed below, as the journal could no longer
  // repair it.
  if (result == 0 && file.wrote && platform::os().fsync(file.fd) != 0) result = RECFILE_FAIL(SourceUnit::Flen, f, kShortWrite);
  if (locked) {
    if (result == 0) remove_spent_journal(file);
    lock_byte0(file.fd, F_UNLCK);
  }
  return result;
}

}  // namespace

int flen_flush(OpenFile& file) {
  constexpr int f = fn::kFlush;
  if (file.read_only()) return 0;
  if (file.batched()) {
    drop_own_record_locks(file);
    return commit_batch(file) < 0 ? RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode) : 0;
  }
  // When flen_close already holds the lock this returns 0; the release below then does nothing,
  // and the commit is left to the caller's mu_release.
  int taken = mu_lock(file);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
  drop_own_record_locks(file);
  // Written here because mu_release_nowrite commits the change without writing a header.
  int result = write_header(file, kStateClean);
  if (mu_release_nowrite(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  return result < 0 ? RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode) : 0;
}

// Takes ownership: once past the null check the descriptor is closed and the handle is gone, even
// when the result is -1.
int flen_close(FilePtr file) {
  constexpr int f = fn::kClose;
  if (!file) return RECFILE_FAIL(SourceUnit::Flen, f, kBadArgument);
  int result = 0;
  int taken = 0;
  if (file->batched()) {
    result = close_batched(*file);
  } else {
    if (file->shared() && !file->read_only()) {
      taken = mu_lock(*file);
      if (taken < 0) result = RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
    }
    // A failed lock leaves taken at -1, and the header is then neither changed nor written.
    if (taken >= 0 && !file->read_only()) {
      if (flen_flush(*file) < 0) result = -1;
      FileHeader& m = file->master();
      if (m.open_count > 0) --m.open_count;
      if ((file->access & kExclusive) && m.owner == lock_process_id()) m.owner = 0;
    }
  }
  leave_group(*file);
  for (auto& tree : file->trees) {
    if (tree) forget_tree(*tree);
  }
  // Emptied here so that the destructor does not forget the same trees again.
  file->trees.clear();
  if (taken > 0) {
    // This release writes the lowered open count and commits it together with the flush above.
    if (mu_release(*file, taken) < 0) result = RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  } else if (taken == 0 && !file->read_only() && !file->change) {
    // A file fresh from flen_create has no change object, so its header is written directly.
    if (write_header(*file, kStateClean) < 0) result = RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  }
  if (!file->batched() && file->change) {
    if (result == 0 && file->wrote && platform::os().fsync(file->fd) != 0) {
      result = RECFILE_FAIL(SourceUnit::Flen, f, kShortWrite);
    }
    // One attempt only: if another process holds byte 0, the journal simply stays and the close
    // goes on.
    if (result == 0 && take_byte0(*file, false)) {
      remove_spent_journal(*file);
      lock_byte0(file->fd, F_UNLCK);
    }
  }
  int fd = file->fd;
  file->fd = -1;
  if (platform::os().close(fd) != 0) result = RECFILE_FAIL(SourceUnit::Flen, f, kCannotClose);
  return result;
}

}  // namespace recfile
