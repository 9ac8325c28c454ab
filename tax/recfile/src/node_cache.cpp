// Node pages in one block, found through a hash index, replaced oldest-first.
#include "node_cache.h"

namespace recfile {

NodeCache::NodeCache(size_t pages, size_t page_size)
    : page_size_(page_size), entries_(pages), buffers_(pages * page_size), newest_(0) {
  // A ring in index order: every page starts empty and equally old.
  for (uint32_t i = 0; i < pages; ++i) {
    entries_[i].newer = static_cast<uint32_t>((i + 1) % pages);
    entries_[i].older = static_cast<uint32_t>((i + pages - 1) % pages);
  }
  newest_ = static_cast<uint32_t>(pages - 1);
  index_.reserve(pages);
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
  auto it = index_.find({tree, offset});
  if (it == index_.end()) return nullptr;
  uint32_t i = it->second;
  if (i != newest_) {
    unlink(i);
    push_newest(i);
  }
  return &buffers_[i * page_size_];
}

uint8_t* NodeCache::take(const TreeHandle* tree, uint32_t offset) {
  auto it = index_.find({tree, offset});
  uint32_t i;
  if (it != index_.end()) {
    i = it->second;
  } else {
    i = entries_[newest_].newer;  // the oldest page
    release(i);
    entries_[i].tree = tree;
    entries_[i].offset = offset;
    index_.emplace(std::make_pair(tree, offset), i);
  }
  if (i != newest_) {
    unlink(i);
    push_newest(i);
  }
  return &buffers_[i * page_size_];
}

void NodeCache::release(uint32_t i) {
  Entry& e = entries_[i];
  if (e.offset != 0) index_.erase({e.tree, e.offset});
  e.tree = nullptr;
  e.offset = 0;
}

void NodeCache::drop(const TreeHandle* tree, uint32_t offset) {
  auto it = index_.find({tree, offset});
  if (it == index_.end()) return;
  uint32_t i = it->second;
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
