// Key descriptions, key building and key maintenance of keyed files.
#include "isam_keys.h"

#include <algorithm>
#include <cstring>

#include "functions.h"
#include "recfile/btree.h"
#include "recfile/error.h"

namespace recfile {
namespace {

int fail(int function, int code) { return RECFILE_FAIL(SourceUnit::Isam, function, code); }

// Every key fits the record and the tree: 1..100 bytes, segments inside the record.
int check_keys(std::vector<KeyInfo>& keys, uint16_t record_length, int function) {
  // Checks every key and fills in its length, which is not set until this has passed. Callers rely
  // on it for the size of key buffers and trees.
  if (keys.empty() || keys.size() > kMaxKeys) return fail(function, kBadKeyCount);
  for (KeyInfo& key : keys) {
    int total = 0;
    for (const KeySegment& s : key.segments) {
      // The 16-bit values are added as int, so a large offset and length cannot wrap to a sum that
      // seems to fit.
      if (s.offset < 0 || s.length < 1 || s.length > kMaxKeyLength || s.offset + s.length > record_length) {
        return fail(function, kBadKeyDescription);
      }
      total += s.length;
    }
    if (total < 1 || total > kMaxKeyLength || total > record_length) return fail(function, kBadKeyDescription);
    // A plain 16- or 32-bit integer key gets a tree of exactly 2 or 4 bytes.
    uint16_t plain = key.flags & (kKindTypeMask | kKeyDescending | kKeyRepeats);
    // Plain means the type with neither descending nor repeats set; with either flag the value is
    // no longer 3 or 4 and the length is free.
    if ((plain == 3 && total != 2) || (plain == 4 && total != 4)) return fail(function, kBadKeyDescription);
    // Repeats add a 4-byte tie-breaker: segments of 4 and 6 bytes give length 10, or 14 with
    // repeats.
    key.length = static_cast<uint16_t>(total + (has_repeats(key) ? 4 : 0));
  }
  return 0;
}

}  // namespace

// The entries end at offset -1, which the caller must supply. An entry with kKeyContinues adds a
// segment to the key before it, so the first may not carry it. Offset 0 length 4, then offset 10
// length 6 continuing, make one key of 10 bytes.
int convert_key_description(const KeyDescEntry* entries, uint16_t record_length, std::vector<KeyInfo>* keys) {
  constexpr int f = fn::kConvertKeys;
  keys->clear();
  for (const KeyDescEntry* e = entries; e->offset != -1; ++e) {
    if (e->offset < 0 || e->length > kMaxKeyLength) return fail(f, kBadKeyDescription);
    if (e->flags & kKeyContinues) {
      if (keys->empty()) return fail(f, kBadKeyDescription);
    } else {
      if (keys->size() == kMaxKeys) return fail(fn::kIsamCreate, kBadKeyCount);
      // The continue flag belongs to the entry list; a key holds its segments together and does
      // not keep it.
      keys->push_back(KeyInfo{static_cast<uint16_t>(e->flags & ~kKeyContinues), {}, 0, nullptr});
    }
    keys->back().segments.push_back(KeySegment{e->offset, e->length});
  }
  return check_keys(*keys, record_length, fn::kIsamCreate);
}

// Writes 16-bit words: the key count, then for each key its flags, an offset and length per
// segment and -1, and a last -1. One key of two segments takes 2 + 2 + 4 = 8 words, or 16 bytes.
// If that does not fit, false comes back with the header untouched.
bool store_key_description(const std::vector<KeyInfo>& keys, uint8_t* header, size_t size) {
  size_t words = 1 + 1;
  for (const KeyInfo& k : keys) words += 2 + 2 * k.segments.size();
  if (words * 2 > size) return false;
  std::memset(header, 0, size);
  uint8_t* p = header;
  auto put = [&p](int16_t v) {
    store_i16(p, v);
    p += 2;
  };
  put(static_cast<int16_t>(keys.size()));
  for (const KeyInfo& k : keys) {
    put(static_cast<int16_t>(k.flags));
    for (const KeySegment& s : k.segments) {
      put(s.offset);
      put(s.length);
    }
    put(-1);
  }
  put(-1);
  return true;
}

// Reads what store_key_description wrote. The bytes come from a file, so word() refuses to go past
// the end, and check_keys tests the values before they are used to copy anything.
int parse_key_description(const uint8_t* header, size_t size, uint16_t record_length, std::vector<KeyInfo>* keys) {
  constexpr int f = fn::kParseKeys;
  size_t words = size / 2;
  size_t at = 0;
  auto word = [&](int16_t* v) {
    if (at >= words) return false;
    *v = load_i16(header + 2 * at++);
    return true;
  };
  int16_t count;
  if (!word(&count) || count < 1 || count > kMaxKeys) return fail(f, kBadKeyCount);
  keys->assign(static_cast<size_t>(count), KeyInfo{});
  for (KeyInfo& key : *keys) {
    int16_t flags;
    if (!word(&flags)) return fail(f, kBadKeyDescription);
    key.flags = static_cast<uint16_t>(flags) & ~kKeyContinues;
    for (;;) {
      int16_t offset, length;
      if (!word(&offset)) return fail(f, kBadKeyDescription);
      if (offset == -1) break;
      // A valid segment has at least one byte, so more than kMaxKeyLength of them can never form a
      // key. The limit stops a damaged description from growing the list.
      if (!word(&length) || key.segments.size() >= kMaxKeyLength) return fail(f, kBadKeyDescription);
      key.segments.push_back(KeySegment{offset, length});
    }
  }
  return check_keys(*keys, record_length, f);
}

// Joins the segments in order into key, which needs info.length bytes. For a key with repeats, the
// 4 bytes just before the record come first and keep equal keys of different records apart, so
// record must point past such a prefix.
void build_key(const KeyInfo& info, const uint8_t* record, uint8_t* key) {
  if (has_repeats(info)) {
    std::memcpy(key, record - 4, 4);
    key += 4;
  }
  for (const KeySegment& s : info.segments) {
    std::memcpy(key, record + s.offset, static_cast<size_t>(s.length));
    key += s.length;
  }
}

// Keys without repeats come before those with them, so a refused duplicate shows up early, and the
// current key is last. With 4 keys, repeats on 1 and 3, and current key 2, the order is 0, 1, 3,
// 2.
std::vector<int> maintenance_order(const IsamFile& file) {
  std::vector<int> order;
  int n = static_cast<int>(file.keys.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < n; ++k) {
      if (k != file.current_key && has_repeats(file.keys[k]) == (pass == 1)) order.push_back(k);
    }
  }
  order.push_back(file.current_key);
  return order;
}

// A null old key means insert, a null new key means remove. Returns 1 when both are equal and the
// tree was not touched, 0 when it was changed, and a negative value on failure.
int key_update(TreeHandle& tree, uint32_t record, const uint8_t* old_key, const uint8_t* new_key) {
  constexpr int f = fn::kKeyUpdate;
  size_t length = tree.header().key_length;
  if (old_key && new_key && std::memcmp(old_key, new_key, length) == 0) return 1;
  if (old_key) {
    int64_t found = btree_find_equal(tree, old_key);
    if (found < 0) return fail(f, kKeepCode);
    if (found == 0) return fail(f, kOldKeyMissing);
    // Deletes the entry that btree_find_equal has just found, so no other call on this tree may
    // come between the two.
    if (btree_delete(tree, nullptr) < 0) return fail(f, kKeepCode);
  }
  if (!new_key) return 0;
  int64_t put = btree_insert(tree, new_key, record);
  if (put < 0) return fail(f, kKeepCode);
  // Any other record number means the key already belongs to that record and nothing was inserted.
  if (put == record) return 0;
  if (old_key) {
    // The old key is already out of the tree, so it is put back before the failure is reported;
    // the code tells whether that worked.
    int64_t back = btree_insert(tree, old_key, record);
    return fail(f, back == record ? kKeyPresent : kKeyPresentRestoreFailed);
  }
  return fail(f, kKeyPresent);
}

// Leaves no current record, so a following isam_select_key changes the key number without a
// search.
void reset_position(IsamFile& file) {
  file.current_record = 0;
  file.status = kStatusPositioned;
  file.read_state = 0;
}

}  // namespace recfile
