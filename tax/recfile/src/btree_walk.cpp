// Positioning and walking: first, last, next, previous, the at-or-after search and the exact
// search. A walk re-finds its position by its current key when the file or the tree changed.
#include <cstring>
#include <vector>

#include "btree_node.h"
#include "functions.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

void clear_trailing_tie(const TreeHandle& tree, uint8_t* key) {
  const FileHeader& h = tree.header();
  if (h.has_tie_breaker && tree.compare_offset == 0) store_i32(key + h.key_length - 4, 0);
}

// Descends from offset along first (leftmost) or last children to a leaf, pushing each node,
// and takes the leaf's first or last entry.
int64_t descend(TreeHandle& tree, Operation& op, uint32_t offset, bool leftmost, uint8_t* key_out) {
  Node node(op);
  for (;;) {
    if (tree.path.size() >= height_limit(tree) || on_path(tree, offset)) return BTREE_FAIL(fn::kFirst, kBadFile);
    tree.path.push_back(offset);
    if (!op.load(offset, node)) return -1;
    if (node.count() == 0) return BTREE_FAIL(fn::kFirst, kBadFile);
    uint32_t next = leftmost ? node.p0() : node.child(node.count() - 1);
    if (next == 0) return take_entry(tree, node, leftmost ? 0 : node.count() - 1, key_out);
    offset = next;
  }
}

int64_t edge(TreeHandle& tree, bool first, uint8_t* key_out) {
  tree.path.clear();
  std::fill(tree.current_key.begin(), tree.current_key.end(), 0);
  Operation op(tree);
  return descend(tree, op, tree.header().root, first, key_out);
}

// Re-finds the position by the current key when it may be stale.
bool reposition(TreeHandle& tree) {
  OpenFile& file = *tree.file;
  if (file.seen_change == file.master().change_count && !tree.structure_changed && !tree.path.empty()) return true;
  file.seen_change = file.master().change_count;
  tree.structure_changed = false;
  uint8_t key[kMaxKeyLength];
  std::memcpy(key, tree.current_key.data(), tree.current_key.size());
  return btree_search(tree, key, false, 0) >= 0;
}

// A step that does not move past the key it started from would walk in a circle. The position
// stays where it was, so that the walk fails there again instead of going round.
int64_t beyond(TreeHandle& tree, const Operation& op, int64_t result, const uint8_t* before, bool forward) {
  if (result < 0) return result;
  int c = op.compare(tree.current_key.data(), before);
  if (forward ? c > 0 : c < 0) return result;
  std::memcpy(tree.current_key.data(), before, tree.current_key.size());
  tree.structure_changed = true;
  return BTREE_FAIL(forward ? fn::kNext : fn::kPrev, kBadFile);
}

int64_t step(TreeHandle& tree, bool forward, uint8_t* key_out) {
  if (!reposition(tree)) return -1;
  Operation op(tree);
  Node node(op);
  if (tree.path.empty() || !op.load(tree.path.back(), node)) return -1;
  uint8_t before[kMaxKeyLength];
  std::memcpy(before, tree.current_key.data(), tree.current_key.size());
  const uint8_t* current = before;
  int n = node.count();
  if (forward) {
    int i = n - 1;
    while (i >= 0 && op.compare(node.key(i), current) > 0) --i;
    uint32_t child = i == -1 ? node.p0() : node.child(i);
    if (child != 0) return beyond(tree, op, descend(tree, op, child, true, key_out), before, true);
    if (i < n - 1) return take_entry(tree, node, i + 1, key_out);
  } else {
    int i = 0;
    while (i < n && op.compare(node.key(i), current) < 0) ++i;
    uint32_t child = node.left_of(i);
    if (child != 0) return beyond(tree, op, descend(tree, op, child, false, key_out), before, false);
    if (i > 0) return take_entry(tree, node, i - 1, key_out);
  }
  // Up through the parents to the first entry beyond the current key.
  tree.path.pop_back();
  while (!tree.path.empty()) {
    if (!op.load(tree.path.back(), node)) return -1;
    int count = node.count();
    if (forward) {
      for (int j = 0; j < count; ++j) {
        if (op.compare(node.key(j), current) > 0) return take_entry(tree, node, j, key_out);
      }
    } else {
      for (int j = count - 1; j >= 0; --j) {
        if (op.compare(node.key(j), current) < 0) return take_entry(tree, node, j, key_out);
      }
    }
    tree.path.pop_back();
  }
  // Past the end: the walk stays on the last (first) entry.
  int64_t result = edge(tree, !forward, key_out);
  return result < 0 ? BTREE_FAIL(forward ? fn::kNext : fn::kPrev, kRepositionFailed) : result;
}

// Runs a positioning operation under the file lock (released without a header write).
template <typename Body>
int64_t locked(TreeHandle& tree, int function, bool empty_is_error, Body body) {
  OpenFile& file = *tree.file;
  int taken = mu_lock(file);
  if (taken < 0) return BTREE_FAIL(function, kLockNotObtained);
  if (tree.header().root == 0) {
    mu_release_nowrite(file, taken);
    return empty_is_error ? (BTREE_FAIL(function, kTreeEmpty), 0) : 0;
  }
  int64_t result = body();
  if (mu_release_nowrite(file, taken) < 0) return BTREE_FAIL(function, kLockNotReleased);
  return result < 0 ? BTREE_FAIL(function, kKeepCode) : result;
}

}  // namespace

int64_t btree_first(TreeHandle& tree, uint8_t* key_out) {
  return locked(tree, fn::kFirst, true, [&] { return edge(tree, true, key_out); });
}

int64_t btree_last(TreeHandle& tree, uint8_t* key_out) {
  return locked(tree, fn::kLast, true, [&] { return edge(tree, false, key_out); });
}

int64_t btree_next(TreeHandle& tree, uint8_t* key_out) {
  return locked(tree, fn::kNext, true, [&] { return step(tree, true, key_out); });
}

int64_t btree_prev(TreeHandle& tree, uint8_t* key_out) {
  return locked(tree, fn::kPrev, true, [&] { return step(tree, false, key_out); });
}

int64_t btree_find_ge(TreeHandle& tree, const uint8_t* key, uint8_t* key_out, bool full) {
  return locked(tree, fn::kFindGe, false, [&]() -> int64_t {
    uint8_t search[kMaxKeyLength];
    std::memcpy(search, key, tree.header().key_length);
    clear_trailing_tie(tree, search);
    if (btree_search(tree, search, false, 0) < 0) return -1;
    Operation op(tree);
    Node node(op);
    while (!tree.path.empty()) {
      if (!op.load(tree.path.back(), node)) return -1;
      for (int j = 0; j < node.count(); ++j) {
        if (btree_compare(tree, node.key(j), search, full) >= 0) return take_entry(tree, node, j, key_out);
      }
      tree.path.pop_back();
    }
    int64_t result = edge(tree, false, key_out);
    return result < 0 ? BTREE_FAIL(fn::kFindGe, kRepositionFailed) : result;
  });
}

int64_t btree_find_equal(TreeHandle& tree, const uint8_t* key) {
  return locked(tree, fn::kFindEqual, true, [&]() -> int64_t {
    uint8_t search[kMaxKeyLength];
    std::memcpy(search, key, tree.header().key_length);
    clear_trailing_tie(tree, search);
    int64_t found = btree_search(tree, search, false, 0);
    if (found != 0 || !tree.header().has_tie_breaker) return found;
    // Equal key bytes with a larger tie-breaker follow the search position.
    uint8_t next[kMaxKeyLength];
    int64_t value = step(tree, true, next);
    if (value <= 0) return value;
    return btree_compare(tree, tree.current_key.data(), search, false) == 0 ? value : 0;
  });
}

}  // namespace recfile
