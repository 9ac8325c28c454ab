// File blocks in memory, replaced by a clock.
#include "block_cache.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/os.h"

namespace recfile {

// Gives the block from memory or reads it in, or null when memory or the read fails. The pointer
// holds only until the next load, which may grow blocks_ or reuse this block.
BlockCache::Block* BlockCache::load(int fd, uint64_t number) {
  auto it = where_.find(number);
  if (it != where_.end()) {
    Block& b = blocks_[it->second];
    b.used = true;
    return &b;
  }
  size_t index;
  if (blocks_.size() < kMaxBlocks) {
    index = blocks_.size();
    blocks_.emplace_back();
    blocks_.back().bytes.reset(new (std::nothrow) uint8_t[kBlock]);
    if (!blocks_.back().bytes) {
      blocks_.pop_back();
      return nullptr;
    }
  } else {
    for (;;) {
      Block& b = blocks_[hand_];
      // A block used since the hand last passed loses its mark and is spared once; the search
      // therefore ends within one lap.
      if (!b.used) break;
      b.used = false;
      hand_ = (hand_ + 1) % blocks_.size();
    }
    index = hand_;
    hand_ = (hand_ + 1) % blocks_.size();
    auto old = where_.find(blocks_[index].number);
    // wrote and forget drop map entries but leave the block's old number in place. If block 7 was
    // dropped at index 3 and read again into index 9, reusing index 3 must not remove the entry
    // for index 9.
    if (old != where_.end() && old->second == index) where_.erase(old);
  }
  Block& b = blocks_[index];
  ssize_t got = 0;
  size_t at = 0;
  while (at < kBlock) {
    got = platform::os().pread(fd, b.bytes.get() + at, kBlock - at, static_cast<off_t>(base_ + number * kBlock + at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    at += static_cast<size_t>(got);
  }
  if (got < 0) {
    b.valid = 0;
    return nullptr;
  }
  b.number = number;
  b.valid = at;
  b.used = true;
  where_[number] = index;
  return &b;
}

bool BlockCache::read(int fd, void* bytes, size_t length, uint64_t offset) {
  auto* out = static_cast<uint8_t*>(bytes);
  if (offset < base_) return platform::pread_all(fd, out, length, static_cast<off_t>(offset));
  offset -= base_;
  while (length > 0) {
    uint64_t number = offset / kBlock;
    size_t inside = static_cast<size_t>(offset % kBlock);
    size_t n = std::min(length, kBlock - inside);
    Block* b = load(fd, number);
    // Without a block the rest is read straight from the file; offset is relative to base_ by now,
    // so base_ is added back.
    if (!b) return platform::pread_all(fd, out, length, static_cast<off_t>(base_ + offset));
    if (b->valid < inside + n) {
      errno = 0;  // the file ends before: a short read
      return false;
    }
    std::memcpy(out, b->bytes.get() + inside, n);
    out += n;
    offset += n;
    length -= n;
  }
  return true;
}

void BlockCache::wrote(const void* bytes, size_t length, uint64_t offset) {
  const auto* in = static_cast<const uint8_t*>(bytes);
  if (offset < base_) {
    // Bytes before base_ are never cached. With base_ 312, a write of 20 bytes at 300 skips 12 and
    // passes on 8. If all of them lie before it, length becomes 0 and the loop does not run.
    size_t before = static_cast<size_t>(std::min<uint64_t>(length, base_ - offset));
    in += before;
    length -= before;
    offset += before;
  }
  offset -= base_;
  while (length > 0) {
    uint64_t number = offset / kBlock;
    size_t inside = static_cast<size_t>(offset % kBlock);
    size_t n = std::min(length, kBlock - inside);
    auto it = where_.find(number);
    if (it != where_.end()) {
      Block& b = blocks_[it->second];
      if (inside > b.valid) {
        where_.erase(it);  // bytes between would be unknown
      } else {
        std::memcpy(b.bytes.get() + inside, in, n);
        b.valid = std::max(b.valid, inside + n);
      }
    }
    in += n;
    offset += n;
    length -= n;
  }
}

void BlockCache::forget() {
  where_.clear();
  // The memory is kept, and unmarked blocks are the first the clock takes again.
  for (Block& b : blocks_) b.used = false;
}

}  // namespace recfile
