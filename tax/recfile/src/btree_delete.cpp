// Deletion: an entry of an inner node is replaced by its predecessor from a leaf, and a node left
// with fewer than m entries borrows from a neighbour or merges with it.
#include <vector>

#include "btree_node.h"
#include "functions.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

// Recursive deletion of one key. Each level stores its node and leaves in shrink_ whether that
// node fell below m entries; the parent, which alone knows the neighbours, then repairs it with
// underflow, and this may pass the shortage further up.
class Delete {
 public:
  explicit Delete(TreeHandle& tree) : op_(tree), tree_(tree), key_(tree.current_key), limit_(height_limit(tree)) {}

  bool run() {
    FileHeader& h = tree_.header();
    uint32_t root = h.root;
    int root_count = 0;
    if (!visit(root, 0, &root_count)) return false;
    // The root may hold fewer than m entries and is replaced only when it has none. Its p0 is then
    // the one subtree left, or 0 when the last key of a leaf root went, which makes the tree
    // empty.
    if (shrink_ && root_count == 0) {
      Node node(op_);
      if (!op_.load(root, node)) return false;
      uint32_t below = node.p0();
      if (flen_free_unit(tree_, root) < 0) return false;
      h.root = below;
    }
    return true;
  }
  int64_t result() const { return result_; }

 private:
  // Binary search of the key being deleted; gives right, and found when it sits at right + 1.
  int search(const Node& node, bool* found) {
    int left = 0, right = node.count() - 1, c = 1;
    while (left <= right) {
      int k = (left + right) / 2;
      c = op_.compare(key_.data(), node.key(k));
      if (c <= 0) right = k - 1;
      if (c >= 0) left = k + 1;
    }
    *found = left - right > 1;
    return right;
  }

  bool visit(uint32_t a, size_t depth, int* count_out) {
    shrink_ = false;
    if (a == 0) return true;  // not in the tree
    if (depth > limit_) return BTREE_FAIL(fn::kDelete, kBadFile), false;
    Node node(op_);
    if (!op_.load(a, node)) return false;
    bool found;
    int r = search(node, &found);
    uint32_t q = r == -1 ? node.p0() : node.child(r);
    if (found) {
      int k = r + 1;
      result_ = node.value(k);
      --tree_.header().key_count;
      if (q == 0) {
        node.remove(k);
        shrink_ = node.count() < op_.m;
      } else {
        if (!take_predecessor(q, node, k, depth + 1)) return false;
        if (shrink_ && !underflow(node, q, r)) return false;
      }
    } else {
      int below = 0;
      if (!visit(q, depth + 1, &below)) return false;
      // Nothing changed in this node, so it is not stored.
      if (!shrink_) {
        *count_out = node.count();
        return true;
      }
      if (!underflow(node, q, r)) return false;
    }
    *count_out = node.count();
    return op_.store(a, node);
  }

  // The rightmost entry below p replaces entry k of node a (which keeps its right child).
  bool take_predecessor(uint32_t p, Node& a, int k, size_t depth) {
    if (depth > limit_) return BTREE_FAIL(fn::kDelete, kBadFile), false;
    Node node(op_);
    if (!op_.load(p, node)) return false;
    int n = node.count();
    if (n == 0) return BTREE_FAIL(fn::kDelete, kBadFile), false;
    uint32_t q = node.child(n - 1);
    if (q != 0) {
      if (!take_predecessor(q, a, k, depth + 1)) return false;
      if (shrink_ && !underflow(node, q, n - 1)) return false;
    } else {
      uint32_t keep = a.child(k);
      a.put(k, node.entry(n - 1));
      a.set_child(k, keep);
      node.remove(n - 1);
      shrink_ = node.count() < op_.m;
    }
    return op_.store(p, node);
  }

  // Node a_offset, the child right of c's entry s (s = -1: c's p0), holds m - 1 entries.
  bool underflow(Node& c, uint32_t a_offset, int s) {
    const int m = op_.m;
    const size_t es = op_.entry_size;
    Node a(op_), b(op_);
    if (!op_.load(a_offset, a)) return false;
    int nc = c.count();
    if (s + 1 < nc) {
      int s1 = s + 1;
      uint32_t b_offset = c.child(s1);
      if (!op_.load(b_offset, b)) return false;
      int nb = b.count();
      // k entries leave b so that both nodes end up about equal. With m = 4 and nb = 7, k is 2 and
      // both end with 5; with nb = m, k is 0 and the nodes merge.
      int k = (nb - m + 1) / 2;
      // The separator comes down from c in either case, and its right child becomes b's p0, whose
      // keys lie between the separator and b's first entry.
      a.put(m - 1, c.entry(s1));
      a.set_child(m - 1, b.p0());
      if (k > 0) {
        std::memcpy(a.entry(m), b.entry(0), (k - 1) * es);
        c.put(s1, b.entry(k - 1));
        // put copied the entry with its old child, so the link to b must be set again.
        c.set_child(s1, b_offset);
        b.set_p0(b.child(k - 1));
        std::memmove(b.entry(0), b.entry(k), (nb - k) * es);
        std::memset(b.entry(nb - k), 0, k * es);
        b.set_count(nb - k);
        a.set_count(m - 1 + k);
        shrink_ = false;
        return op_.store(b_offset, b) && op_.store(a_offset, a);
      }
      // a's m - 1 entries, the separator and b's m make a full node of 2m. Removing the separator
      // from c also removes the link to b, which is then freed.
      std::memcpy(a.entry(m), b.entry(0), m * es);
      a.set_count(2 * m);
      c.remove(s1);
      shrink_ = c.count() < m;
      return flen_free_unit(tree_, b_offset) == 0 && op_.store(a_offset, a);
    }
    uint32_t b_offset = c.left_of(s);
    if (!op_.load(b_offset, b)) return false;
    int nb = b.count();
    int k = (nb + 1 - m) / 2;
    if (k > 0) {
      // The mirror case: a's entries make room for k in front. With m = 4 and nb = 7, the
      // separator goes to a's entry 1, b's entry 6 to entry 0, and b's entry 5 up into c.
      std::memmove(a.entry(k), a.entry(0), (m - 1) * es);
      a.put(k - 1, c.entry(s));
      a.set_child(k - 1, a.p0());
      std::memcpy(a.entry(0), b.entry(nb - k + 1), (k - 1) * es);
      a.set_p0(b.child(nb - k));
      c.put(s, b.entry(nb - k));
      c.set_child(s, a_offset);
      std::memset(b.entry(nb - k), 0, k * es);
      b.set_count(nb - k);
      a.set_count(m - 1 + k);
      shrink_ = false;
      return op_.store(a_offset, a) && op_.store(b_offset, b);
    }
    // Here the left node survives, because c's entry s, which is removed, holds the link to a.
    b.put(m, c.entry(s));
    b.set_child(m, a.p0());
    std::memcpy(b.entry(m + 1), a.entry(0), (m - 1) * es);
    b.set_count(2 * m);
    c.remove(s);
    shrink_ = c.count() < m;
    return flen_free_unit(tree_, a_offset) == 0 && op_.store(b_offset, b);
  }

  Operation op_;
  TreeHandle& tree_;
  std::vector<uint8_t> key_;
  size_t limit_;
  bool shrink_ = false;
  int64_t result_ = 0;
};

}  // namespace

// Deletes key, or the tree's current key when key is null. Gives the value of the deleted entry, 0
// when there is none, or -1.
int64_t btree_delete(TreeHandle& tree, const uint8_t* key) {
  OpenFile& file = *tree.file;
  int taken = mu_lock(file);
  if (taken < 0) return BTREE_FAIL(fn::kDelete, kLockNotObtained);
  auto fail = [&](int code) {
    mu_abandon(file, taken);
    return BTREE_FAIL(fn::kDelete, code);
  };
  if (tree.header().root == 0) {
    mu_release_nowrite(file, taken);
    return 0;
  }
  if (key) {
    int64_t found = btree_find_equal(tree, key);
    if (found < 1) {
      mu_release_nowrite(file, taken);
      return found;
    }
  }
  // Delete copies tree.current_key when it is built, so the lookup above has to come first.
  Delete del(tree);
  bool ok = del.run();
  tree.structure_changed = true;  // nodes may have merged: the path is stale
  if (!ok) return fail(kRepositionFailed);
  if (mu_release(file, taken) < 0) return BTREE_FAIL(fn::kDelete, kLockNotReleased);
  return del.result();
}

}  // namespace recfile
