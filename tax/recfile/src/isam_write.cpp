// Adding, rewriting and deleting records with all their keys. A key already present is found
// before anything changes, so a refused add or rewrite leaves every file as it was.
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

struct Keys {
  std::vector<std::vector<uint8_t>> of;  // per key number
  Keys(const IsamFile& file, const uint8_t* record) {
    for (const KeyInfo& info : file.keys) {
      of.emplace_back(info.length);
      build_key(info, record, of.back().data());
    }
  }
};

// True when a unique key of the new keys belongs to a record other than record (0 = none). A key
// the record keeps (the same bytes in old) is its own.
bool unique_key_taken(IsamFile& file, const Keys& keys, uint32_t record, int64_t* error, const Keys* old = nullptr) {
  for (size_t k = 0; k < file.keys.size(); ++k) {
    if (has_repeats(file.keys[k]) || file.keys[k].tree->header().root == 0) continue;
    if (old && old->of[k] == keys.of[k]) continue;
    int64_t found = btree_find_equal(*file.keys[k].tree, keys.of[k].data());
    if (found < 0) {
      *error = -1;
      return true;
    }
    if (found > 0 && static_cast<uint32_t>(found) != record) return true;
  }
  return false;
}

}  // namespace

int isam_add(IsamFile& file, uint8_t* record) {
  constexpr int f = fn::kIsamAdd;
  int taken = isam_lock(file, 3);
  if (taken < 0) return fail(f, kLockNotObtained);
  OpenFile& data = *file.data;
  uint32_t serial = data.master().last_serial + 1;
  store_u32(record - 4, serial);
  Keys keys(file, record);
  int64_t error = 0;
  if (unique_key_taken(file, keys, 0, &error)) {
    isam_unlock(file, taken);
    return error < 0 ? fail(f, kKeepCode) : (fail(f, kKeyPresent), 0);
  }
  int64_t slot = flen_alloc_unit(data.data());
  if (slot < 0) {
    isam_unlock(file, taken);
    return fail(f, kKeepCode);
  }
  uint32_t number = static_cast<uint32_t>(slot);
  data.master().last_serial = serial;
  std::vector<int> done;
  bool ok = flen_write_unit(data.data(), number, record - 4) == 0;
  for (int k : maintenance_order(file)) {
    if (!ok) break;
    ok = key_update(*file.keys[k].tree, number, nullptr, keys.of[k].data()) >= 0;
    if (ok) done.push_back(k);
  }
  if (!ok) {
    if (!data.shared()) {
      // The batch holds earlier operations too: nothing half-added stays in it, the keys go,
      // then the slot.
      for (auto it = done.rbegin(); it != done.rend(); ++it) key_update(*file.keys[*it].tree, number, keys.of[*it].data(), nullptr);
      flen_free_unit(data.data(), number);
    }
    isam_abandon(file, taken);  // shared: nothing written reaches the files
    return last_error().code == kKeyPresent ? 0 : fail(f, kKeepCode);
  }
  if (isam_unlock_write(file, taken) < 0) return fail(f, kLockNotObtained);
  std::memcpy(file.own.data(), record - 4, file.slot_size);
  file.current_record = number;
  file.read_state = 2;
  file.status = kStatusPositioned;
  return file.record_length();
}

int isam_rewrite(IsamFile& file, uint8_t* record) {
  constexpr int f = fn::kIsamRewrite;
  if (file.current_record == 0) return fail(f, kNoCurrentRecord);
  if (file.read_state != 2) return fail(f, kNotReadWithContents);
  int taken = isam_lock(file, 3);
  if (taken < 0) return fail(f, kLockNotObtained);
  std::memcpy(record - 4, file.own.data(), 4);  // a rewrite keeps the serial
  Keys old_keys(file, file.own_record());
  Keys new_keys(file, record);
  int64_t error = 0;
  if (unique_key_taken(file, new_keys, file.current_record, &error, &old_keys)) {
    isam_unlock(file, taken);
    return error < 0 ? fail(f, kKeepCode) : (fail(f, kKeyPresent), 0);
  }
  std::vector<int> done;
  bool ok = true;
  for (int k : maintenance_order(file)) {
    ok = key_update(*file.keys[k].tree, file.current_record, old_keys.of[k].data(), new_keys.of[k].data()) >= 0;
    if (!ok) break;
    done.push_back(k);
  }
  if (ok) ok = flen_write_unit(file.data->data(), file.current_record, record - 4) == 0;
  if (!ok) {
    if (!file.data->shared()) {
      for (auto it = done.rbegin(); it != done.rend(); ++it) {
        key_update(*file.keys[*it].tree, file.current_record, new_keys.of[*it].data(), old_keys.of[*it].data());
      }
    }
    isam_abandon(file, taken);
    return last_error().code == kKeyPresent ? 0 : fail(f, kKeepCode);
  }
  if (isam_unlock_write(file, taken) < 0) return fail(f, kLockNotObtained);
  std::memcpy(file.own.data(), record - 4, file.slot_size);
  file.status = kStatusPositioned;
  return file.record_length();
}

int isam_delete(IsamFile& file) {
  constexpr int f = fn::kIsamDelete;
  if (file.current_record == 0) return fail(f, kNoCurrentRecord);
  if (file.read_state != 2) return fail(f, kNotReadWithContents);
  int taken = isam_lock(file, 3);
  if (taken < 0) return fail(f, kLockNotObtained);
  auto give_up = [&](int code) {
    isam_unlock(file, taken);
    return fail(f, code);
  };
  Keys keys(file, file.own_record());
  // Every key must lead to this record before anything is removed.
  for (size_t k = 0; k < file.keys.size(); ++k) {
    int64_t found = btree_find_equal(*file.keys[k].tree, keys.of[k].data());
    if (found < 0) return give_up(kKeepCode);
    if (found == 0) return give_up(kNoCurrentRecord);
    if (static_cast<uint32_t>(found) != file.current_record) return give_up(kKeyPointsElsewhere);
  }
  int result = 0;
  // Each tree stands on the record's entry since the search above.
  for (int k : maintenance_order(file)) {
    if (btree_delete(*file.keys[k].tree, nullptr) < 0) result = fail(f, kKeepCode);
  }
  if (flen_free_unit(file.data->data(), file.current_record) < 0) result = fail(f, kKeepCode);

  // The next record along the current key becomes current, or the last one.
  TreeHandle& tree = *file.keys[file.current_key].tree;
  std::vector<uint8_t> next_key(tree.header().key_length);
  reset_position(file);
  int64_t next = btree_find_ge(tree, keys.of[file.current_key].data(), next_key.data(), true);
  if (next > 0 && flen_read_unit(file.data->data(), static_cast<uint32_t>(next), file.own.data()) == 0) {
    file.current_record = static_cast<uint32_t>(next);
    file.read_state = 2;
  } else if (next < 0) {
    result = fail(f, kKeepCode);
  }
  if (result < 0 && file.data->shared()) {
    reset_position(file);
    isam_abandon(file, taken);
    return result;
  }
  if (isam_unlock_write(file, taken) < 0) return fail(f, kLockNotObtained);
  return result;
}

}  // namespace recfile
