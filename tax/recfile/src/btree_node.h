// What one B-tree operation works with: node images in their on-disk form, counted against the
// limit of node areas per operation, and the operation's search state.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "recfile/btree.h"
#include "recfile/file.h"

namespace recfile {

inline constexpr int kMaxNodeAreas = 20;

// The deepest path a sound tree of this order can have: every node but the root holds at least m
// entries, so a tree h levels deep holds at least 2(m+1)^(h-1) - 1, and the entry count is 32-bit.
// A deeper path, or one that meets a node twice, means the nodes form a cycle.
inline size_t height_limit(const TreeHandle& tree) {
  uint64_t fanout = uint64_t{tree.header().order} + 1;
  uint64_t least = 1;  // (m+1)^(h-1)
  size_t h = 1;
  while (2 * least * fanout - 1 <= UINT32_MAX) {
    least *= fanout;
    ++h;
  }
  return h;
}

inline bool on_path(const TreeHandle& tree, uint32_t offset) {
  for (uint32_t at : tree.path) {
    if (at == offset) return true;
  }
  return false;
}

class Operation;

// One node: n (1 byte), p0 (4), then entries of key, right child (4), value (4). Images are taken
// from the tree's node areas in stack order, so an operation allocates nothing per node.
class Node {
 public:
  explicit Node(Operation& op);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  bool ok() const { return ok_; }
  int count() const { return bytes_[0]; }
  void set_count(int n) { bytes_[0] = static_cast<uint8_t>(n); }
  uint32_t p0() const { return load_u32(&bytes_[1]); }
  void set_p0(uint32_t p) { store_u32(&bytes_[1], p); }
  uint8_t* entry(int i) { return bytes_ + 5 + static_cast<size_t>(i) * entry_size_; }
  const uint8_t* entry(int i) const { return bytes_ + 5 + static_cast<size_t>(i) * entry_size_; }
  const uint8_t* key(int i) const { return entry(i); }
  uint32_t child(int i) const { return load_u32(entry(i) + key_length_); }
  void set_child(int i, uint32_t p) { store_u32(entry(i) + key_length_, p); }
  uint32_t value(int i) const { return load_u32(entry(i) + key_length_ + 4); }
  // Child left of entry i: p0 for the first.
  uint32_t left_of(int i) const { return i == 0 ? p0() : child(i - 1); }
  uint8_t* bytes() { return bytes_; }

  void put(int i, const uint8_t* e) { std::memcpy(entry(i), e, entry_size_); }
  void shift_right(int from, int count_after) {  // entries from..from+count_after-1 move one up
    std::memmove(entry(from + 1), entry(from), static_cast<size_t>(count_after) * entry_size_);
  }
  void remove(int i) {
    std::memmove(entry(i), entry(i + 1), static_cast<size_t>(count() - i - 1) * entry_size_);
    set_count(count() - 1);
  }
  void clear() { std::memset(bytes_, 0, size_); }

 private:
  Operation& op_;
  uint8_t* bytes_;
  size_t size_;
  size_t entry_size_;
  size_t key_length_;
  bool ok_;
};

// The state of one operation on one tree.
class Operation {
 public:
  explicit Operation(TreeHandle& tree);

  TreeHandle& tree;
  const size_t k;           // key length
  const size_t entry_size;  // k + 8
  const int m;              // order

  // Reads node offset into n; false on failure (recorded).
  bool load(uint32_t offset, Node& n);
  bool store(uint32_t offset, Node& n);
  int compare(const uint8_t* a, const uint8_t* b) const { return btree_compare(tree, a, b, true); }
};

// Records a failure of the B-tree layer.
int btree_fail(int function, int code, int line);
#define BTREE_FAIL(function, code) ::recfile::btree_fail((function), (code), __LINE__)

// Search of the key from the root, building the path (btree_search.cpp). With insert, the key is
// added with value unless an equal one is present. Gives the value found or inserted, 0, or -1.
int64_t btree_search(TreeHandle& tree, uint8_t* key, bool insert, uint32_t value);

// Copies the entry's key into the current key and the caller's buffer; gives its value.
int64_t take_entry(TreeHandle& tree, const Node& node, int i, uint8_t* key_out);

}  // namespace recfile
