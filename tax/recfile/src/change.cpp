// The held-back writes of one operation on a shared file.
#include "change.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/os.h"

namespace recfile {

Change::Change(const std::string& file_name, bool sync) : journal_(file_name + "-j"), sync_(sync) {}

void Change::begin(const void* header, size_t size, uint64_t file_size) {
  used_ = 0;
  active_ = true;
  file_size_ = file_size;
  remember(0, header, size);
}

bool Change::wrote() const {
  for (size_t i = 0; i < used_; ++i) {
    if (places_[i].written) return true;
  }
  return false;
}

void Change::end() {
  active_ = false;
  used_ = 0;
}

Change::Place* Change::find(uint64_t offset) {
  for (size_t i = 0; i < used_; ++i) {
    if (places_[i].offset == offset) return &places_[i];
  }
  return nullptr;
}

const Change::Place* Change::find(uint64_t offset) const { return const_cast<Change*>(this)->find(offset); }

Change::Place* Change::add(uint64_t offset, size_t length) {
  if (used_ == places_.size()) places_.emplace_back();
  Place& p = places_[used_++];
  p.offset = offset;
  p.length = length;
  p.written = false;
  p.known = false;
  return &p;
}

bool Change::stage(uint64_t offset, const void* bytes, size_t length) {
  try {
    Place* p = find(offset);
    if (!p) p = add(offset, length);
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
  if (!p || !p->written || p->length != length) return false;
  std::memcpy(bytes, p->now.data(), length);
  return true;
}

void Change::remember(uint64_t offset, const void* bytes, size_t length) {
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
  return v && *v && std::strchr("1YyTt", *v) != nullptr;
}

bool file_read(OpenFile& file, void* bytes, size_t length, uint64_t offset) {
  Change* change = file.change.get();
  if (!change || !change->active()) return platform::pread_all(file.fd, bytes, length, static_cast<off_t>(offset));
  if (change->staged(offset, bytes, length)) return true;
  if (!platform::pread_all(file.fd, bytes, length, static_cast<off_t>(offset))) return false;
  change->remember(offset, bytes, length);
  return true;
}

bool file_write(OpenFile& file, const void* bytes, size_t length, uint64_t offset) {
  Change* change = file.change.get();
  if (!change || !change->active()) return platform::pwrite_all(file.fd, bytes, length, static_cast<off_t>(offset));
  return change->stage(offset, bytes, length);
}

}  // namespace recfile
