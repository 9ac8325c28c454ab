// The held-back writes of one operation on a shared file.
#include "change.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "block_cache.h"
#include "platform/os.h"

namespace recfile {

// While a change is active, file_write keeps new bytes in memory as places keyed by their file
// offset, and file_read looks there before it goes to the file. begin opens the change with the
// header as the place at offset 0, stage adds new bytes, remember adds old ones, and end empties
// it all. The places and their index are reused by later operations, so used_, not places_.size(),
// tells how many are live. Without an active change, writes go straight to the file.
Change::Change(const std::string& file_name, bool sync) : journal_(file_name + "-j"), sync_(sync) {}

void Change::begin(const void* header, size_t size, uint64_t file_size) {
  end();
  active_ = true;
  file_size_ = file_size;
  try {
    Place* p = add(0, size);
    p->was.assign(static_cast<const uint8_t*>(header), static_cast<const uint8_t*>(header) + size);
    p->known = true;
  } catch (const std::bad_alloc&) {
    // Not remembered: the commit reads the old header from the file instead.
  }
}

uint64_t Change::size_after() const {
  uint64_t size = file_size_;
  for (size_t i = 0; i < used_; ++i) {
    if (places_[i].written) size = std::max<uint64_t>(size, places_[i].offset + places_[i].length);
  }
  return size;
}

bool Change::wrote() const {
  for (size_t i = 0; i < used_; ++i) {
    if (places_[i].written) return true;
  }
  return false;
}

bool Change::header_moved(const void* header, size_t size) const {
  const Place* p = find(0);
  // A header whose old bytes are not known counts as moved.
  return !p || !p->known || p->was.size() != size || std::memcmp(p->was.data(), header, size) != 0;
}

void Change::end() {
  active_ = false;
  used_ = 0;
  staged_bytes_ = 0;
  std::fill(index_.begin(), index_.end(), Slot{0, 0});
}

size_t Change::slot_of(uint64_t offset) const {
  return static_cast<size_t>((offset * 0x9E3779B97F4A7C15ull) >> 32) & (index_.size() - 1);
}

void Change::rebuild_index(size_t size) {
  index_.assign(size, Slot{0, 0});
  for (size_t i = 0; i < used_; ++i) {
    size_t s = slot_of(places_[i].offset);
    while (index_[s].place != 0) s = (s + 1) & (index_.size() - 1);
    index_[s] = Slot{places_[i].offset, static_cast<uint32_t>(i + 1)};
  }
}

Change::Place* Change::find(uint64_t offset) {
  if (index_.empty()) return nullptr;
  for (size_t s = slot_of(offset);; s = (s + 1) & (index_.size() - 1)) {
    const Slot& slot = index_[s];
    if (slot.place == 0) return nullptr;
    if (slot.offset == offset) return &places_[slot.place - 1];
  }
}

const Change::Place* Change::find(uint64_t offset) const { return const_cast<Change*>(this)->find(offset); }

Change::Place* Change::add(uint64_t offset, size_t length) {
  // Growing places_ can move its elements, so a Place pointer holds only until the next add.
  if (used_ == places_.size()) places_.emplace_back();
  // The index stays at most half full, so the probes in find and add meet a free slot and end. The
  // 33rd place needs 66 slots where 64 exist, and doubling until at least 132 gives 256.
  if (2 * (used_ + 1) > index_.size()) {
    size_t size = 64;
    while (size < 4 * (used_ + 1)) size *= 2;
    rebuild_index(size);
  }
  size_t s = slot_of(offset);
  while (index_[s].place != 0) s = (s + 1) & (index_.size() - 1);
  index_[s] = Slot{offset, static_cast<uint32_t>(used_ + 1)};
  Place& p = places_[used_++];
  p.offset = offset;
  p.length = length;
  // A reused place still has the bytes of an earlier operation in now and was; the cleared flags
  // keep them from being used.
  p.written = false;
  p.known = false;
  return &p;
}

bool Change::stage(uint64_t offset, const void* bytes, size_t length) {
  try {
    Place* p = find(offset);
    if (!p) p = add(offset, length);
    // A place written twice counts once towards the staged bytes.
    if (!p->written) staged_bytes_ += length;
    p->now.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
    p->length = length;
    p->written = true;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool Change::staged(uint64_t offset, void* bytes, size_t length) const {
  const Place* p = find(offset);
  // A staged write is found only by a read of the same offset and length; a read that merely
  // overlaps it goes on to the file.
  if (!p || !p->written || p->length != length) return false;
  std::memcpy(bytes, p->now.data(), length);
  return true;
}

void Change::remember(uint64_t offset, const void* bytes, size_t length) {
  if (batch_) return;
  try {
    Place* p = find(offset);
    if (p && p->known) return;
    if (!p) p = add(offset, length);
    p->was.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
    p->known = true;
  } catch (const std::bad_alloc&) {
    // Not remembered: the commit reads the old bytes from the file instead.
  }
}

bool sync_setting() {
  const char* v = std::getenv("BT_SYNC");
  // The test of *v keeps an empty value from counting as yes, because strchr also finds the
  // terminating NUL.
  return v && *v && std::strchr("1YyTt", *v) != nullptr;
}

bool file_read(OpenFile& file, void* bytes, size_t length, uint64_t offset) {
  Change* change = file.change.get();
  bool active = change && change->active();
  if (active && change->staged(offset, bytes, length)) return true;
  bool got = file.blocks ? file.blocks->read(file.fd, bytes, length, offset)
                         : platform::pread_all(file.fd, bytes, length, static_cast<off_t>(offset));
  if (got && active) change->remember(offset, bytes, length);
  return got;
}

bool file_write(OpenFile& file, const void* bytes, size_t length, uint64_t offset) {
  Change* change = file.change.get();
  if (change && change->active()) return change->stage(offset, bytes, length);
  if (!platform::pwrite_all(file.fd, bytes, length, static_cast<off_t>(offset))) {
    // A failed write may have put down part of the bytes, so the cached blocks may no longer match
    // the file.
    if (file.blocks) file.blocks->forget();
    return false;
  }
  if (file.blocks) file.blocks->wrote(bytes, length, offset);
  return true;
}

}  // namespace recfile
