// Reading records: by number, first along the current key, relative moves, and by key with the
// seven search modes. Every read ends in the fetch of the record reached.
#include <climits>
#include <cstring>
#include <vector>

#include "functions.h"
#include "isam_keys.h"
#include "recfile/btree.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

int fail(int function, int code) { return RECFILE_FAIL(SourceUnit::Isam, function, code); }

TreeHandle& current_tree(IsamFile& file) { return *file.keys[file.current_key].tree; }

// Reads record number into the caller's buffer (serial in front); none: position only.
int fetch(IsamFile& file, int64_t number, uint8_t* buffer) {
  constexpr int f = fn::kFetch;
  if (number < 1) {
    fail(f, last_error().code == kLockNotObtained ? kLockNotObtained : kKeepCode);
    return number == 0 ? 0 : -1;
  }
  // With no buffer the record becomes current but its contents are not held. Read state 0 makes
  // isam_rewrite and isam_delete refuse until a read with a buffer sets it to 2.
  if (!buffer) {
    file.read_state = 0;
    file.current_record = static_cast<uint32_t>(number);
    return file.record_length();
  }
  // The slot goes to file.own first, so a failed read leaves the caller's buffer and the current
  // record number unchanged. The copy in own later supplies the old keys for a rewrite or delete.
  if (flen_read_unit(file.data->data(), static_cast<uint32_t>(number), file.own.data()) < 0) return fail(f, kKeepCode);
  std::memcpy(buffer - 4, file.own.data(), file.slot_size);
  file.read_state = 2;
  file.current_record = static_cast<uint32_t>(number);
  return file.record_length();
}

// The read under a data-file lock, released without a header write (unless records are locked).
template <typename Body>
int under_read_lock(IsamFile& file, int function, Body body) {
  int taken = isam_lock(file, 2);
  if (taken < 0) return fail(function, kLockNotObtained);
  // The result is held back until the lock is released, so a failing body unlocks too. A failed
  // unlock replaces even a good result.
  int result = body();
  if (isam_unlock(file, taken) < 0) return fail(function, kLocksNotReleased);
  return result;
}

}  // namespace

int isam_read_recno(IsamFile& file, uint32_t number, uint8_t* buffer) {
  constexpr int f = fn::kReadRecno;
  if (number == 0) return 0;
  int taken = isam_lock(file, 2);
  if (taken < 0) return fail(f, kLockNotObtained);
  int result = fetch(file, number, buffer);
  // The check needs the record's bytes, so a position-only read skips it. The search also leaves
  // the current tree on this record's entry, from where relative moves go on.
  if (result > 0 && buffer) {
    file.status = kStatusPositioned;
    const KeyInfo& info = file.keys[file.current_key];
    std::vector<uint8_t> key(info.length);
    build_key(info, buffer, key.data());
    // A number whose slot holds no record of this key (free, or damaged) is refused.
    if (info.tree->header().root == 0 || btree_find_equal(*info.tree, key.data()) != number) {
      reset_position(file);
      if (file.data->access & kRecordLocks) mu_unlock_record(*file.data, number);
      isam_unlock(file, taken);
      return fail(f, kKeepCode);
    }
  }
  if (isam_unlock_write(file, taken) < 0) return fail(f, kLocksNotReleased);
  return result < 0 ? fail(f, kKeepCode) : result;
}

int isam_read_first(IsamFile& file, uint8_t* buffer) {
  return under_read_lock(file, fn::kReadFirst, [&] {
    TreeHandle& tree = current_tree(file);
    // A root of 0 is an empty tree: number 0 passes through fetch and comes back as 0.
    int64_t number = tree.header().root == 0 ? 0 : btree_first(tree, nullptr);
    file.status = kStatusStart;
    return fetch(file, number, buffer);
  });
}

// Moves up to n entries along the current key, backwards when n is negative. Without a current
// record it reads the first one, whatever n is. Both shortcuts return before the lock is taken
// here, since the functions they call take their own.
int isam_read_relative(IsamFile& file, uint8_t* buffer, int n) {
  constexpr int f = fn::kReadRelative;
  if (file.current_record == 0) return isam_read_first(file, buffer);
  if (n == 0) return isam_read_recno(file, file.current_record, buffer);
  return under_read_lock(file, f, [&]() -> int {
    TreeHandle& tree = current_tree(file);
    // A copy, because the moves below change tree.current_key.
    std::vector<uint8_t> before(tree.current_key);
    int64_t number = file.current_record;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) {
      int64_t moved = n > 0 ? btree_next(tree, nullptr) : btree_prev(tree, nullptr);
      if (moved < 0) return fail(f, kKeepCode);
      // The edge of the tree shows as 0 or as the same record again. A long move stops there: n =
      // 5 with two records left reads the second of them.
      if (moved == number || moved == 0) break;
      number = moved;
    }
    // No move was possible. The current record is still fetched and its length returned, so a loop
    // over the file must end on the status, not on the result.
    if (number == file.current_record) {
      file.status = n > 0 ? kStatusEnd : kStatusStart;
    } else {
      bool same = btree_compare(tree, tree.current_key.data(), before.data(), false) == 0;
      file.status = same ? kStatusPositioned : kStatusNewKey;
    }
    return fetch(file, number, buffer);
  });
}

int isam_read_next(IsamFile& file, uint8_t* buffer) { return isam_read_relative(file, buffer, 1); }
int isam_read_prev(IsamFile& file, uint8_t* buffer) { return isam_read_relative(file, buffer, -1); }

int isam_read_key(IsamFile& file, uint8_t* buffer, int mode) {
  constexpr int f = fn::kReadKey;
  // This comes before the mode check, so a refused mode resets the position too.
  reset_position(file);
  int base = mode & ~kPositionOnly;
  if (base < 1 || base > 7) return fail(f, kBadArgument);
  const KeyInfo& info = file.keys[file.current_key];
  TreeHandle& tree = *info.tree;
  bool descending = tree.header().direction < 0;
  // A leading serial places the search before or after all equal keys.
  bool after = (base == 2) != descending;
  store_i32(buffer - 4, after ? INT32_MAX : 0);
  std::vector<uint8_t> key(info.length);
  build_key(info, buffer, key.data());
  if (base == 6) {
    // The caller's key bytes only: the serial in front is the library's own.
    for (size_t i = has_repeats(info) ? 4 : 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(~key[i]);
  }
  return under_read_lock(file, fn::kSearchStage, [&]() -> int {
    std::vector<uint8_t> found_key(tree.header().key_length);
    int64_t found = btree_find_ge(tree, key.data(), found_key.data(), base == 2);
    if (found < 0) return fail(f, kKeepCode);
    if (found == 0) return 0;
    // The search may stop on the last entry when no key is high enough, so c tells on which side
    // of the sought key it landed.
    int c = btree_compare(tree, tree.current_key.data(), key.data(), false);
    int64_t result = 0;
    auto neighbour = [&](bool forward) -> int64_t {
      int64_t moved = forward ? btree_next(tree, nullptr) : btree_prev(tree, nullptr);
      if (moved < 0) return -1;
      // Getting the same record back means there is no neighbour. Returning found here would hand
      // out a record that fails the mode's condition.
      return moved == found ? 0 : moved;
    };
    // With keys 10, 20, 30 and 25 sought, the search lands on 30 and c > 0: modes 1 and 3 step
    // back to 20, modes 2 and 4 take 30, mode 5 finds nothing. With 35 sought it lands on 30 and c
    // < 0: modes 1 and 3 take 30, modes 2, 4 and 5 give 0. Modes 6 and 7 take the entry reached in
    // either case.
    switch (base) {
      case 1: result = c < 0 ? found : neighbour(false); break;
      case 2: result = c > 0 ? found : c == 0 ? neighbour(true) : 0; break;
      case 3: result = c <= 0 ? found : neighbour(false); break;
      case 4: result = c >= 0 ? found : 0; break;
      case 5: result = c == 0 ? found : 0; break;
      default: result = found; break;
    }
    if (result < 0) return fail(f, kKeepCode);
    // No match returns 0 without recording an error, which fetch would do for number 0.
    if (result == 0) return 0;
    file.status = kStatusPositioned;
    return fetch(file, result, (mode & kPositionOnly) ? nullptr : buffer);
  });
}

int isam_read_equal(IsamFile& file, uint8_t* buffer) { return isam_read_key(file, buffer, 5); }
int isam_read_nearest(IsamFile& file, uint8_t* buffer) { return isam_read_key(file, buffer, 7); }

}  // namespace recfile
