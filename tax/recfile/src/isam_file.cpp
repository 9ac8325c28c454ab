// Keyed files as a whole: create, open, close, the locks of their parts, key selection, cache
// settings and the small accessors.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "batch.h"
#include "functions.h"
#include "isam_keys.h"
#include "platform/os.h"
#include "recfile/btree.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

// Marks the error as coming from the keyed-file layer. Functions that return a pointer call it and
// then give nullptr through the comma operator.
int fail(int function, int code) { return RECFILE_FAIL(SourceUnit::Isam, function, code); }

// Nodes of at most 1800 bytes, order 4 to 12.
int order_for(int key_length) {
  // Returns the order before the first one whose node is too large: if order 7 gives 1700 bytes
  // and order 8 gives 1900, the answer is 7.
  for (int m = 5; m <= 11; ++m) {
    if (static_cast<int>(node_size(static_cast<uint32_t>(key_length), static_cast<uint32_t>(m))) > 1800) return m - 1;
  }
  return 12;
}

// Type and direction pass through unchanged. A key with repeats also gets the leading tie-breaker,
// which matches the four bytes that build_key puts first.
uint16_t tree_flags(const KeyInfo& key) {
  uint16_t flags = key.flags & (kKindTypeMask | kKeyDescending);
  if (has_repeats(key)) flags |= kKindRepeats | kKindLeadingTie;
  return flags;
}

// The first key's tree comes with the new file and the others are added in key order. isam_open
// pairs trees with keys by position, so this order must not change. keys must not be empty.
int create_index(const std::string& name, const std::vector<KeyInfo>& keys) {
  constexpr int f = fn::kCreateIndex;
  if (flen_create(name.c_str(), keys[0].length, tree_flags(keys[0]), 0, kMaxTreesLimit) < 0) return fail(f, kKeepCode);
  FilePtr index = flen_open(name.c_str(), kUpdate | kExclusive);
  if (!index) return fail(f, kKeepCode);
  for (size_t i = 1; i < keys.size(); ++i) {
    // flen_add_tree is given no order, so it has to be set before each call.
    btree_order(order_for(keys[i].length));
    if (flen_add_tree(*index, keys[i].length, tree_flags(keys[i])) < 0) {
      flen_close(std::move(index));
      return fail(f, kKeepCode);
    }
  }
  return flen_close(std::move(index)) < 0 ? fail(f, kKeepCode) : 0;
}

// The tree made for a key must be the one the key description asks for.
bool tree_matches(const TreeHandle& tree, const KeyInfo& key) {
  const FileHeader& h = tree.header();
  // Both lengths include the four tie-breaker bytes: a 10-byte key with repeats must have a tree
  // of key length 14.
  return h.key_length == key.length && (h.has_tie_breaker != 0) == has_repeats(key) &&
         (h.kind & kKindTypeMask) == (key.flags & kKindTypeMask) && (h.direction < 0) == ((key.flags & kKeyDescending) != 0);
}

// A part that is not there counts as locked. The bit is set for a positive result alone, so a
// later unlock leaves alone any part on which this call took nothing.
int lock_part(OpenFile* part, int bit, int* taken) {
  if (!part) return 0;
  int got = mu_lock(*part);
  if (got < 0) return -1;
  if (got > 0) *taken |= bit;
  return 0;
}

}  // namespace

int isam_create(const char* name, uint16_t record_length, const KeyDescEntry* description) {
  constexpr int f = fn::kIsamCreate;
  std::vector<uint8_t> header;
  try {
    header.assign(kKeyedUserHeaderSize, 0);
  } catch (const std::bad_alloc&) {
    return fail(f, kNoMemory);
  }
  std::vector<KeyInfo> keys;
  // Each slot holds four bytes more than the record and its size must fit 16 bits, so 65531 is the
  // longest record: 65531 + 4 = 65535.
  if (record_length + 4u > UINT16_MAX) return fail(f, kBadArgument);
  if (convert_key_description(description, record_length, &keys) < 0) return -1;
  // The description is converted and stored in memory before any file is made, so a bad one, or
  // one too long for the user header, leaves nothing on disk.
  if (!store_key_description(keys, header.data(), header.size())) return fail(f, kBadKeyDescription);
  std::string base(name);
  if (create_index(base + ".nx", keys) < 0) return fail(f, kKeepCode);
  std::string data_name = base + ".dt";
  if (flen_create(data_name.c_str(), static_cast<uint16_t>(record_length + 4), kKindDataFile,
                  kKeyedUserHeaderSize, 1) < 0) {
    return fail(f, kKeepCode);
  }
  FilePtr data = flen_open(data_name.c_str(), kUpdate | kExclusive);
  if (!data) return fail(f, kKeepCode);
  // Success is the full header size here, not 0.
  if (flen_write_user_header(*data, header.data()) != static_cast<int>(kKeyedUserHeaderSize)) {
    flen_close(std::move(data));
    return fail(f, kKeepCode);
  }
  return flen_close(std::move(data)) < 0 ? fail(f, kKeepCode) : 0;
}

// Opens the data file first, since its user header tells which keys there are, then the index and,
// if needed, a second index. Data and index must agree on key shapes and counts, or the open fails
// with nullptr.
IsamPtr isam_open(const char* name, uint16_t access) {
  constexpr int f = fn::kIsamOpen;
  auto file = std::unique_ptr<IsamFile>(new (std::nothrow) IsamFile);
  if (!file) return fail(f, kNoMemory), nullptr;
  std::string base(name);
  std::string data_name = base + ".dt";
  if (!isam_file_exists(name)) return fail(f, kDataFileMissing), nullptr;
  file->data = flen_open(data_name.c_str(), access);
  if (!file->data) return fail(f, kKeepCode), nullptr;
  // A data file left in the middle of a change can still come back open for reading. A keyed file
  // refuses it, and last_error has to be looked at before another call can replace it.
  if (file->data->read_only() && last_error().code == kNotClosedCleanly) {
    flen_close(std::move(file->data));
    return fail(f, kNotClosedCleanly), nullptr;
  }
  // Bit 2 is the data file alone; the index is not open yet and is locked further down.
  int taken = isam_lock(*file, 2);
  if (taken < 0) return fail(f, kLockNotObtained), nullptr;
  // Locks are given back while the parts are still open, then the index files are closed before
  // the data file. The error is recorded last, so that it follows whatever those calls may have
  // recorded.
  auto give_up = [&](int code) {
    isam_unlock(*file, taken);
    if (file->index2) flen_close(std::move(file->index2));
    if (file->index) flen_close(std::move(file->index));
    flen_close(std::move(file->data));
    fail(f, code);
    return nullptr;
  };

  OpenFile& data = *file->data;
  if (data.master().user_header_size != kKeyedUserHeaderSize) return give_up(kBadFile);
  std::vector<uint8_t> header(kKeyedUserHeaderSize);
  if (flen_read_user_header(data, header.data()) < 0) return give_up(kKeepCode);
  file->slot_size = data.master().block_size;
  if (parse_key_description(header.data(), header.size(), file->record_length(), &file->keys) < 0) {
    return give_up(kKeepCode);
  }

  file->index = flen_open((base + ".nx").c_str(), access);
  if (!file->index) return give_up(kKeepCode);
  // Keys that the first index has no tree for live in the second. With 5 keys and 3 trees in the
  // first, keys 3 and 4 are trees 0 and 1 of the second.
  size_t in_first = file->index->trees.size();
  if (in_first < file->keys.size()) {
    file->index2 = flen_open((base + ".nx$").c_str(), access);
    if (!file->index2 || file->index2->trees.size() < file->keys.size() - in_first) return give_up(kKeepCode);
  }
  // The parts change together: their batches are committed as one, led by the data file.
  OpenFile* parts[3] = {file->data.get(), file->index.get(), file->index2.get()};
  form_group(parts, file->index2 ? 3 : 2);
  for (size_t k = 0; k < file->keys.size(); ++k) {
    TreeHandle* tree = k < in_first ? file->index->trees[k].get() : file->index2->trees[k - in_first].get();
    if (!tree_matches(*tree, file->keys[k])) return give_up(kBadKeyDescription);
    file->keys[k].tree = tree;
  }
  // Mask 1 locks both index files. The bits are added to taken, so that give_up and the final
  // unlock cover all parts.
  int index_taken = isam_lock(*file, 1);
  if (index_taken < 0) return give_up(kLockNotObtained);
  taken |= index_taken;
  // Every record has one entry in each tree, so each key count must equal the number of slots in
  // use. A difference means data and index no longer belong together.
  for (const KeyInfo& key : file->keys) {
    if (key.tree->header().key_count != data.master().used_count) return give_up(kCountsDiffer);
  }
  if (isam_unlock_write(*file, taken) < 0) return give_up(kKeepCode);
  file->name = base;
  file->current_key = 0;
  file->own.assign(file->slot_size, 0);
  reset_position(*file);
  return file;
}

// Takes the file over, so it is gone for the caller even when an error comes back. A failure in
// one part does not keep the others from being closed.
int isam_close(IsamPtr file) {
  constexpr int f = fn::kIsamClose;
  if (!file) return fail(f, kBadArgument);
  int result = 0;
  if (flen_close(std::move(file->data)) < 0) result = fail(f, kKeepCode);
  if (file->index2 && flen_close(std::move(file->index2)) < 0) result = fail(f, kKeepCode);
  if (flen_close(std::move(file->index)) < 0) result = fail(f, kKeepCode);
  return result;
}

// Goes data file, index, second index, and stops at the first failure, which leaves the later
// parts unflushed.
int isam_flush(IsamFile& file) {
  constexpr int f = fn::kIsamFlush;
  if (!file.data || !file.index) return fail(f, kBadArgument);
  if (flen_flush(*file.data) < 0) return fail(f, kKeepCode);
  if (flen_flush(*file.index) < 0) return fail(f, kKeepCode);
  if (file.index2 && flen_flush(*file.index2) < 0) return fail(f, kKeepCode);
  return 0;
}

// In the mask, 2 asks for the data file and 1 for the index files. The result names the parts on
// which a lock was taken: 2 data, 1 first index, 4 second index. Mask 3 on a file with two indexes
// gives 7 when all three were taken. Pass this result, not the mask, to the unlock functions.
int isam_lock(IsamFile& file, int mask) {
  int taken = 0;
  bool ok = true;
  // The data file comes before the index files. Keeping one order everywhere prevents two
  // processes from each holding the part the other waits for.
  if (mask & 2) ok = lock_part(file.data.get(), 2, &taken) == 0;
  if (ok && (mask & 1)) {
    ok = lock_part(file.index.get(), 1, &taken) == 0 && lock_part(file.index2.get(), 4, &taken) == 0;
  }
  if (!ok) {
    // A partial success is undone, so after a failure the caller has nothing to release.
    isam_unlock(file, taken);
    return fail(fn::kIsamLock, kLockNotObtained);
  }
  return taken;
}

// For ending a read. It goes on after a failed part, so that one error does not leave the other
// locks behind.
int isam_unlock(IsamFile& file, int taken) {
  int result = 0;
  if (taken & 2) {
    // With record locks the data file is released through mu_release, the same choice
    // flen_read_unit makes.
    bool write = (file.data->access & kRecordLocks) != 0;
    if ((write ? mu_release(*file.data, 1) : mu_release_nowrite(*file.data, 1)) < 0) result = -1;
  }
  if ((taken & 1) && mu_release_nowrite(*file.index, 1) < 0) result = -1;
  if ((taken & 4) && mu_release_nowrite(*file.index2, 1) < 0) result = -1;
  return result;
}

int isam_unlock_write(IsamFile& file, int taken) {
  // The parts change together: one journaled change, led by the data file.
  OpenFile* parts[3];
  // The data file goes in first when it was locked, which makes it the leader of the group. With
  // no bits set there is nothing to release and the result is 0.
  size_t n = 0;
  if (taken & 2) parts[n++] = file.data.get();
  if (taken & 1) parts[n++] = file.index.get();
  if (taken & 4) parts[n++] = file.index2.get();
  return n == 0 ? 0 : mu_release_group(parts, n);
}

// Ends a failed change: each part that was locked is abandoned, and the rest are still tried if
// one fails.
int isam_abandon(IsamFile& file, int taken) {
  int result = 0;
  if ((taken & 2) && mu_abandon(*file.data, 1) < 0) result = -1;
  if ((taken & 1) && mu_abandon(*file.index, 1) < 0) result = -1;
  if ((taken & 4) && mu_abandon(*file.index2, 1) < 0) result = -1;
  return result;
}

// Changes the key while staying on the current record, by looking that record up in the new tree.
int isam_select_key(IsamFile& file, int key) {
  constexpr int f = fn::kSelectKey;
  if (key < 0 || key >= static_cast<int>(file.keys.size())) return fail(f, kKeyNumberOutOfRange);
  int old = file.current_key;
  file.status = kStatusPositioned;
  file.current_key = static_cast<uint16_t>(key);
  const KeyInfo& info = file.keys[key];
  // Without a current record, or with an empty tree, there is no place to find, and changing the
  // number is enough.
  if (file.current_record == 0 || info.tree->header().root == 0) return 0;
  std::vector<uint8_t> k(info.length);
  build_key(info, file.own_record(), k.data());
  // The tree must lead back to the same record. Finding none or another one restores the old key
  // number and fails.
  if (btree_find_equal(*info.tree, k.data()) != file.current_record) {
    file.current_key = static_cast<uint16_t>(old);
    return fail(f, kKeepCode);
  }
  return 0;
}

// Without a file the setting is passed on with no tree. With one, key -1 means all keys; if a tree
// fails there, those before it keep the new setting. Shared files are refused.
int isam_set_buffers(IsamFile* file, int key, int kind, int pages) {
  if (!file) return flen_set_cache(nullptr, kind, pages) < 0 ? fail(fn::kSetBuffers, kKeepCode) : 0;
  if (file->data->shared()) return fail(fn::kSetBuffers, kNotInThisMode);
  if (key == -1) {
    for (KeyInfo& info : file->keys) {
      if (flen_set_cache(info.tree, kind, pages) < 0) return fail(fn::kSetBuffersAll, kKeepCode);
    }
    return 0;
  }
  if (key < 0 || key >= static_cast<int>(file->keys.size())) return fail(fn::kSetBuffers, kKeyNumberOutOfRange);
  return flen_set_cache(file->keys[key].tree, kind, pages) < 0 ? fail(fn::kSetBuffers, kKeepCode) : 0;
}

int isam_record_length(const IsamFile& file) { return file.record_length(); }
uint32_t isam_current_recno(const IsamFile& file) { return file.current_record; }
int isam_last_status(const IsamFile& file) { return file.status; }

// With a file, its slot size replaces the size argument. The result points 8 bytes into a zeroed
// block, because build_key reads the 4 bytes before a record; it must therefore be released with
// isam_free_record and not with free.
uint8_t* isam_alloc_record(const IsamFile* file, size_t size) {
  if (file) size = file->slot_size;
  if (size == 0) return fail(fn::kAllocRecord, kNoMemory), nullptr;
  auto* block = static_cast<uint8_t*>(std::calloc(size + 8, 1));
  if (!block) return fail(fn::kAllocRecord, kNoMemory), nullptr;
  return block + 8;
}

// Steps back over the 8 bytes to the start of the block. Null is allowed; any other pointer must
// come from isam_alloc_record.
void isam_free_record(uint8_t* record) {
  if (record) std::free(record - 8);
}

// Looks for the data file alone; the index files are not tested.
bool isam_file_exists(const char* name) { return ::access((std::string(name) + ".dt").c_str(), F_OK) == 0; }

int isam_delete_files(const char* name) {
  std::string base(name);
  // Covers the data file, both indexes and the journal of each. Not every file has all of them, so
  // the unlink results are not looked at.
  for (const char* ext : {".dt", ".nx", ".nx$", ".dt-j", ".nx-j", ".nx$-j"}) platform::os().unlink((base + ext).c_str());
  return 0;
}

}  // namespace recfile
