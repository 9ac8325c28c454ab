// A table of node pages with least-recently-used replacement, keyed by (tree, node offset).
//
// Writes go through to the file before they reach a page (the access mode always asks for it),
// so pages are never dirty and dropping one never loses data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recfile {

struct TreeHandle;

class NodeCache {
 public:
  NodeCache(size_t pages, size_t page_size);

  size_t pages() const { return entries_.size(); }
  size_t page_size() const { return page_size_; }

  // The cached node, marked as just used; nullptr on a miss.
  const uint8_t* find(const TreeHandle* tree, uint32_t offset);
  // A page for the node: its own when cached, else the least recently used one, now holding it.
  uint8_t* take(const TreeHandle* tree, uint32_t offset);
  void drop(const TreeHandle* tree, uint32_t offset);
  void drop_tree(const TreeHandle* tree);

 private:
  struct Entry {
    const TreeHandle* tree = nullptr;
    uint32_t offset = 0;  // 0 = empty
    uint32_t newer = 0;   // links of the use order, as entry indexes
    uint32_t older = 0;
  };
  void unlink(uint32_t i);
  void push_newest(uint32_t i);
  void release(uint32_t i);

  size_t page_size_;
  std::vector<Entry> entries_;
  std::vector<uint8_t> buffers_;
  // Open addressing over entry indexes (kNoSlot = free), linear probing.
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  size_t slot_of(const TreeHandle* tree, uint32_t offset) const;
  size_t find_slot(const TreeHandle* tree, uint32_t offset) const;
  void erase_slot(size_t slot);
  std::vector<uint32_t> slots_;
  size_t mask_;
  uint32_t newest_;  // entries form a ring through newer/older; the oldest is entries_[newest_].newer
};

}  // namespace recfile
