// Slots and nodes: where they lie, their allocation through the free lists, and their transfer,
// plain and under the multi-user rules; the user header and the used count.
#include <cstring>
#include <vector>

#include "change.h"
#include "functions.h"
#include "node_cache.h"
#include "recfile/error.h"
#include "recfile/file.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

// In a data file the fixed header is followed by the user header and then by slot 1. The distance
// is worked out from the master header on each call, as nothing else records where the slots
// begin.
uint32_t data_start(const OpenFile& file) { return kHeaderSize + file.master().user_header_size; }

// The unit's file offset, when the unit lies wholly inside what the header counts.
bool unit_offset(const TreeHandle& tree, uint32_t unit, uint64_t* offset) {
  // The sums are done in 64 bits, so a large unit number cannot wrap round to a small offset that
  // would pass the test against the end.
  const OpenFile& file = *tree.file;
  uint64_t block = tree.header().block_size;
  uint64_t end = file.master().end_of_file;
  uint64_t at;
  if (file.is_data()) {
    // Slots are numbered from 1. With blocks of 100 bytes, slot 3 begins 200 bytes after
    // data_start and needs an end of file at least 300 bytes after it.
    if (unit < 1) return false;
    at = data_start(file) + (uint64_t{unit} - 1) * block;
  } else {
    // A node is named by its own file offset, so one inside the header area is refused. Zero names
    // no unit in either kind of file, which lets it mark the end of the free list.
    if (unit < file.header_area_size) return false;
    at = unit;
  }
  // The limit is the header's count, not the size on disk. flen_alloc_unit has therefore to move
  // end_of_file before the new unit can be written.
  if (at + block > end) return false;
  *offset = at;
  return true;
}

int raw_read(TreeHandle& tree, uint32_t unit, uint8_t* buffer) {
  uint64_t at;
  if (!unit_offset(tree, unit, &at)) return RECFILE_FAIL(SourceUnit::Flen, fn::kReadUnit, kShortRead);
  if (!file_read(*tree.file, buffer, tree.header().block_size, at)) {
    return RECFILE_FAIL(SourceUnit::Flen, fn::kReadUnit, kShortRead);
  }
  return 0;
}

int raw_write(TreeHandle& tree, uint32_t unit, const uint8_t* buffer) {
  uint64_t at;
  OpenFile& file = *tree.file;
  if (!unit_offset(tree, unit, &at) ||
      !file_write(file, buffer, tree.header().block_size, at)) {
    return RECFILE_FAIL(SourceUnit::Flen, fn::kWriteUnit, kShortWrite);
  }
  // The change mark moves after the bytes have been written; a failed write leaves both the mark
  // and seen_change as they were.
  file.seen_change = advance_change(file.master());
  return 0;
}

// The changing mark goes to disk with the first change, unless every change reaches the file
// journaled with a clean header (files opened for writing) or it is there already.
int mark_changing(OpenFile& file, uint16_t state) {
  // Passing kStateClean leaves the state something other than changing, so such a caller writes
  // the header again at each change. With kStateChanging the second and later calls return here.
  if (file.shared() || file.change || file.master().state == kStateChanging) return 0;
  return write_header(file, state);
}

}  // namespace

// The caller gets a copy, never a pointer into the cache, so a page given up later cannot alter
// the caller's buffer.
int read_node(TreeHandle& tree, uint32_t offset, uint8_t* buffer) {
  size_t size = tree.header().block_size;
  if (!tree.cache) return raw_read(tree, offset, buffer);
  if (const uint8_t* page = tree.cache->find(&tree, offset)) {
    std::memcpy(buffer, page, size);
    return 0;
  }
  uint8_t* page = tree.cache->take(&tree, offset);
  // The page was entered in the cache before it was filled. After a failed read it has to be
  // dropped, or the next find would hand out bytes that never came from the file.
  if (raw_read(tree, offset, page) < 0) {
    tree.cache->drop(&tree, offset);
    return RECFILE_FAIL(SourceUnit::Flen, fn::kCachePage, kKeepCode);
  }
  std::memcpy(buffer, page, size);
  return 0;
}

// The file is written before the cache. If the write fails the cached page is dropped, so that the
// next read_node goes back to the file; if it succeeds the page takes the new bytes.
int write_node(TreeHandle& tree, uint32_t offset, const uint8_t* buffer) {
  if (raw_write(tree, offset, buffer) < 0) {
    if (tree.cache) tree.cache->drop(&tree, offset);
    return -1;
  }
  if (tree.cache) std::memcpy(tree.cache->take(&tree, offset), buffer, tree.header().block_size);
  return 0;
}

// Returns the unit's number, or a negative value on failure; the 64-bit result has room for every
// 32-bit unit beside the error. A unit from the free list comes first, and the file grows when the
// list is empty. The new unit's bytes are not written here, so the caller must fill it.
int64_t flen_alloc_unit(TreeHandle& tree) {
  constexpr int f = fn::kAllocUnit;
  OpenFile& file = *tree.file;
  if (file.read_only()) return RECFILE_FAIL(SourceUnit::Flen, f, kNotInThisMode);
  FileHeader& m = file.master();
  FileHeader& h = tree.header();
  uint32_t unit;
  if (h.free_head == 0) {
    // Offsets are kept in 32 bits, so the file may grow until its end is exactly UINT32_MAX and no
    // further.
    if (uint64_t{m.end_of_file} + h.block_size > UINT32_MAX) return RECFILE_FAIL(SourceUnit::Flen, f, kShortWrite);
    // Numbered from the end of the file, so that an inconsistent count cannot land on a slot in use.
    unit = file.is_data() ? (m.end_of_file - data_start(file)) / h.block_size + 1 : m.end_of_file;
    // The number had to be taken from the old end. With 100-byte slots and 300 bytes after
    // data_start, the new slot is 4, and unit_offset maps 4 back to that same old end.
    m.end_of_file += h.block_size;
    ++h.used_count;
  } else {
    std::vector<uint8_t> unit_bytes(h.block_size);
    // This goes past the cache, as free units are written with raw_write and dropped from the
    // cache when they are freed.
    if (raw_read(tree, h.free_head, unit_bytes.data()) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
    if (std::memcmp(unit_bytes.data(), kFreeMark, sizeof kFreeMark) != 0) {
      return RECFILE_FAIL(SourceUnit::Flen, f, kBadFile);  // the chain leads to a unit in use
    }
    unit = h.free_head;
    // The link is taken over after the mark has been checked, so a damaged chain leaves the list
    // head and the counts unchanged.
    h.free_head = load_u32(unit_bytes.data() + kFreeLinkOffset);
    ++h.used_count;
    if (h.free_count > 0) --h.free_count;
  }
  if (mark_changing(file, kStateChanging) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  if (!file.is_data()) {
    tree.structure_changed = true;
    // The offset may have held another node before, and a page kept from that time must not answer
    // for the new one.
    if (tree.cache) tree.cache->drop(&tree, unit);
  }
  return unit;
}

// Puts the unit at the head of the free list, so the unit freed last is reused first. Starting
// from an empty list, freeing 5 and then 9 leaves 9 at the head linking to 5; two allocations then
// give 9 and 5, and the head is 0 again.
int flen_free_unit(TreeHandle& tree, uint32_t unit) {
  constexpr int f = fn::kFreeUnit;
  OpenFile& file = *tree.file;
  if (file.read_only()) return RECFILE_FAIL(SourceUnit::Flen, f, kReadOnlyWrite);
  FileHeader& h = tree.header();
  if (file.is_data()) {
    mu_unlock_record(file, unit);
  } else if (tree.cache) {
    tree.cache->drop(&tree, unit);
  }
  // The unit is cleared beyond the mark and the link, so nothing of the old record or node stays
  // in it.
  std::vector<uint8_t> unit_bytes(h.block_size, 0);
  std::memcpy(unit_bytes.data(), kFreeMark, sizeof kFreeMark);
  store_u32(unit_bytes.data() + kFreeLinkOffset, h.free_head);
  // The unit is written with its link before the header points to it. If this write fails, the
  // list and the counts are still those from before.
  if (raw_write(tree, unit, unit_bytes.data()) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kShortWrite);
  h.free_head = unit;
  ++h.free_count;
  if (h.used_count > 0) --h.used_count;
  uint16_t state = (file.access & kKeepClean) ? kStateClean : kStateChanging;
  if (mark_changing(file, state) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  return 0;
}

// Reads one slot or node under the file lock. The lock value in taken goes back to whichever
// release call ends the operation, on failure as well as on success.
int flen_read_unit(TreeHandle& tree, uint32_t unit, uint8_t* buffer) {
  constexpr int f = fn::kReadUnitLocked;
  OpenFile& file = *tree.file;
  int taken = mu_lock(file);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
  int got = file.is_data() ? raw_read(tree, unit, buffer) : read_node(tree, unit, buffer);
  if (got < 0) {
    mu_abandon(file, taken);
    return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  }
  // With record locks on a shared data file, the slot stays locked for the caller after the file
  // lock is given back. The record lock is taken while the file lock is still held, so no gap lies
  // between reading the slot and locking it.
  if (file.is_data() && file.shared() && (file.access & kRecordLocks)) {
    if (mu_lock_record(file, unit) < 0) {
      mu_abandon(file, taken);
      return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
    }
    if (mu_release(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
    return 0;
  }
  if (mu_release_nowrite(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  return 0;
}

int flen_write_unit(TreeHandle& tree, uint32_t unit, const uint8_t* buffer) {
  constexpr int f = fn::kWriteUnitLocked;
  OpenFile& file = *tree.file;
  if (file.read_only()) return RECFILE_FAIL(SourceUnit::Flen, f, kNotInThisMode);
  int taken = mu_lock(file);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  // Serves the failures that come while the lock is held. The last release does not use it, as by
  // then the lock has already been handed to mu_release.
  auto fail = [&](int code) {
    mu_abandon(file, taken);
    return RECFILE_FAIL(SourceUnit::Flen, f, code);
  };
  // Tested before any byte is written, so a refused write leaves the slot as it was.
  if (file.is_data() && record_locked_by_other(file, unit)) return fail(kRecordLocked);
  if ((file.is_data() ? raw_write(tree, unit, buffer) : write_node(tree, unit, buffer)) < 0) return fail(kKeepCode);
  // Writing ends the record lock that flen_read_unit took. It is dropped after the new bytes are
  // written and before the file lock goes.
  if (file.is_data() && file.shared() && (file.access & kRecordLocks) && mu_unlock_record(file, unit) < 0) {
    return fail(kLockNotReleased);
  }
  uint16_t state = (file.access & kKeepClean) ? kStateClean : kStateChanging;
  if (mark_changing(file, state) < 0) return fail(kKeepCode);
  if (mu_release(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  return 0;
}

// Returns the size of the user header, so 0 is a valid answer for a file without one and failure
// is negative. A null buffer asks for the size alone and takes no lock; otherwise the buffer must
// have room for that many bytes.
int flen_read_user_header(OpenFile& file, void* buffer) {
  constexpr int f = fn::kReadUserHeader;
  if (!file.is_data()) return RECFILE_FAIL(SourceUnit::Flen, f, kNotDataFile);
  uint16_t size = file.master().user_header_size;
  if (!buffer) return size;
  int taken = mu_lock(file);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
  if (!file_read(file, buffer, size, kHeaderSize)) {
    mu_abandon(file, taken);
    return RECFILE_FAIL(SourceUnit::Flen, f, kShortWrite);
  }
  if (mu_release(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  return size;
}

// The size was fixed when the file was created, and buffer must supply that many bytes. The caller
// gets the size back, not 0, and has to compare against it.
int flen_write_user_header(OpenFile& file, const void* buffer) {
  constexpr int f = fn::kWriteUserHeader;
  if (!file.is_data()) return RECFILE_FAIL(SourceUnit::Flen, f, kNotDataFile);
  if (file.read_only()) return RECFILE_FAIL(SourceUnit::Flen, f, kReadOnlyWrite);
  int taken = mu_lock(file);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
  uint16_t size = file.master().user_header_size;
  if (!file_write(file, buffer, size, kHeaderSize)) {
    mu_abandon(file, taken);
    return RECFILE_FAIL(SourceUnit::Flen, f, kShortWrite);
  }
  if (mu_release(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  return size;
}

int64_t flen_used_count(TreeHandle& tree) {
  constexpr int f = fn::kUsedCount;
  OpenFile& file = *tree.file;
  int taken = mu_lock(file);
  if (taken < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotObtained);
  // A data file counts the slots in use, an index the keys of this one tree. isam_open relies on
  // the two agreeing.
  int64_t count = file.is_data() ? tree.header().used_count : tree.header().key_count;
  if (mu_release_nowrite(file, taken) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kLockNotReleased);
  return count;
}

}  // namespace recfile
