// Node pages in one block, found through an open-addressing index, replaced oldest-first.
#include "node_cache.h"

namespace recfile {

NodeCache::NodeCache(size_t pages, size_t page_size)
    : page_size_(page_size), entries_(pages), buffers_(pages * page_size), newest_(0) {
  size_t size = 4;
  while (size < 2 * pages) size *= 2;
  slots_.assign(size, kNoSlot);
  mask_ = size - 1;
  // A ring in index order: every page starts empty and equally old.
  for (uint32_t i = 0; i < pages; ++i) {
    entries_[i].newer = static_cast<uint32_t>((i + 1) % pages);
    entries_[i].older = static_cast<uint32_t>((i + pages - 1) % pages);
  }
  newest_ = static_cast<uint32_t>(pages - 1);
}

size_t NodeCache::slot_of(const TreeHandle* tree, uint32_t offset) const {
  uint64_t h = (reinterpret_cast<uintptr_t>(tree) >> 4) * 0x9E3779B97F4A7C15ull ^ offset * 0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>(h >> 32) & mask_;
}

// The slot holding the entry of (tree, offset), or the free slot where it would go.
size_t NodeCache::find_slot(const TreeHandle* tree, uint32_t offset) const {
  for (size_t s = slot_of(tree, offset);; s = (s + 1) & mask_) {
    uint32_t i = slots_[s];
    if (i == kNoSlot || (entries_[i].offset == offset && entries_[i].tree == tree)) return s;
  }
}

// Removes a slot and moves later ones of the same probe run back into the gap.
void NodeCache::erase_slot(size_t gap) {
  slots_[gap] = kNoSlot;
  for (size_t s = (gap + 1) & mask_; slots_[s] != kNoSlot; s = (s + 1) & mask_) {
    const Entry& e = entries_[slots_[s]];
    size_t home = slot_of(e.tree, e.offset);
    // The entry may fill the gap when its home is not in (gap, s] cyclically.
    bool stays = gap <= s ? (home > gap && home <= s) : (home > gap || home <= s);
    if (stays) continue;
    slots_[gap] = slots_[s];
    slots_[s] = kNoSlot;
    gap = s;
  }
}

void NodeCache::unlink(uint32_t i) {
  Entry& e = entries_[i];
  if (e.newer == i) return;  // a ring of one
  entries_[e.older].newer = e.newer;
  entries_[e.newer].older = e.older;
  if (newest_ == i) newest_ = e.older;
}

void NodeCache::push_newest(uint32_t i) {
  if (entries_.size() == 1) return;
  uint32_t oldest = entries_[newest_].newer;
  Entry& e = entries_[i];
  e.older = newest_;
  e.newer = oldest;
  entries_[newest_].newer = i;
  entries_[oldest].older = i;
  newest_ = i;
}

const uint8_t* NodeCache::find(const TreeHandle* tree, uint32_t offset) {
  uint32_t i = slots_[find_slot(tree, offset)];
  if (i == kNoSlot) return nullptr;
  if (i != newest_) {
    unlink(i);
    push_newest(i);
  }
  return &buffers_[i * page_size_];
}

uint8_t* NodeCache::take(const TreeHandle* tree, uint32_t offset) {
  uint32_t i = slots_[find_slot(tree, offset)];
  if (i == kNoSlot) {
    i = entries_[newest_].newer;  // the oldest page
    release(i);
    entries_[i].tree = tree;
    entries_[i].offset = offset;
    slots_[find_slot(tree, offset)] = i;
  }
  if (i != newest_) {
    unlink(i);
    push_newest(i);
  }
  return &buffers_[i * page_size_];
}

void NodeCache::release(uint32_t i) {
  Entry& e = entries_[i];
  if (e.offset != 0) erase_slot(find_slot(e.tree, e.offset));
  e.tree = nullptr;
  e.offset = 0;
}

void NodeCache::drop(const TreeHandle* tree, uint32_t offset) {
  uint32_t i = slots_[find_slot(tree, offset)];
  if (i == kNoSlot) return;
  release(i);
  // An empty page is the first to be taken again.
  unlink(i);
  push_newest(i);
  if (entries_.size() > 1) newest_ = entries_[i].older;
}

void NodeCache::drop_tree(const TreeHandle* tree) {
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].offset != 0 && entries_[i].tree == tree) release(i);
  }
}

}  // namespace recfile
