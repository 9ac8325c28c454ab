// Node images, key comparison, and the search that inserts: the classic recursive B-tree insert
// that splits a full node around its middle entry and passes the middle entry up.
#include <algorithm>
#include <cstring>

#include "btree_node.h"
#include "functions.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {

// One recursive descent serves both lookup and insertion; the insert switch decides whether a
// missing key is added on the way back up. The descent leaves the offsets it went through in
// tree.path and the key in tree.current_key, and the walking code goes on from there. Node images
// come from a pool in the tree and are given back when a Node goes out of scope. btree_insert
// wraps the search in the file lock, while btree_search takes none itself.
int btree_fail(int function, int code, int line) { return record_error(SourceUnit::Btree, function, code, line); }

Node::Node(Operation& op)
    : op_(op), size_(op.tree.header().block_size), entry_size_(op.entry_size), key_length_(op.k), ok_(true) {
  auto& areas = op.tree.node_areas;
  // The count goes up even when the pool is exhausted, because the destructor lowers it without
  // asking whether the construction succeeded.
  size_t index = static_cast<size_t>(op.tree.areas_in_use++);
  if (index >= kMaxNodeAreas) {
    ok_ = false;
    BTREE_FAIL(fn::kInsert, kTooManyNodeAreas);
    index = kMaxNodeAreas;  // a spare area, so that the image stays usable memory
  }
  if (areas.size() <= index) areas.resize(kMaxNodeAreas + 1);
  if (areas[index].size() != size_) areas[index].assign(size_, 0);
  bytes_ = areas[index].data();
}

Node::~Node() { --op_.tree.areas_in_use; }

Operation::Operation(TreeHandle& t)
    : tree(t), k(t.header().key_length), entry_size(k + 8), m(t.header().order) {}

bool Operation::load(uint32_t offset, Node& n) {
  if (!n.ok()) return false;
  if (read_node(tree, offset, n.bytes()) < 0) return false;
  if (n.count() > 2 * m) {
    BTREE_FAIL(fn::kInsert, kBadFile);  // more entries than a node holds
    return false;
  }
  return true;
}

bool Operation::store(uint32_t offset, Node& n) { return write_node(tree, offset, n.bytes()) == 0; }

namespace {

// Compares caller_key_length - compare_offset bytes from compare_offset on and gives -1, 0 or 1,
// so that callers can multiply the result by direction. Kind 1 ends at the first NUL and ignores
// what follows it.
int compare_bytes(const TreeHandle& tree, const uint8_t* a, const uint8_t* b) {
  const FileHeader& h = tree.header();
  size_t from = tree.compare_offset;
  size_t length = tree.caller_key_length - from;
  a += from;
  b += from;
  switch (h.kind & kKindTypeMask) {
    case 1: {
      // Eight bytes at a time while they are equal and hold no NUL, then byte by byte.
      size_t i = 0;
      for (; i + 8 <= length; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        // Testing x is enough, since the test matters only while x equals y. A byte 00 gives FF &
        // FF & 80 = 80, while 41 gives 40 & BE & 80 = 0.
        bool has_nul = ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
        if (x != y || has_nul) break;
      }
      for (; i < length; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (a[i] == 0) return 0;
      }
      return 0;
    }
    case 3: {
      int16_t x = load_i16(a), y = load_i16(b);
      return x < y ? -1 : x > y;
    }
    case 4: {
      int32_t x = load_i32(a), y = load_i32(b);
      return x < y ? -1 : x > y;
    }
    default: {
      int c = std::memcmp(a, b, length);
      return c < 0 ? -1 : c > 0;
    }
  }
}

// The tie-breaker is the last four bytes of the key, at 20 for a key_length of 24, except that a
// compare_offset of 4 puts it at the front.
size_t tie_offset(const TreeHandle& tree) {
  return tree.compare_offset == 4 ? 0 : tree.header().key_length - 4u;
}

// The recursive search; the insert switch, the value and the item passed up live here.
class Search {
 public:
  Search(TreeHandle& tree, uint8_t* key, bool insert, uint32_t value)
      : op_(tree), tree_(tree), key_(key), insert_(insert), value_(value), up_(op_.entry_size, 0) {}

  bool run() {
    FileHeader& h = tree_.header();
    tree_.path.clear();
    std::fill(tree_.current_key.begin(), tree_.current_key.end(), 0);
    if (h.root != 0) tree_.path.push_back(h.root);
    if (!visit(h.root)) return false;
    if (grow_ && insert_) return new_root();
    return true;
  }
  int64_t result() const { return result_; }

 private:
  int compare_with(const uint8_t* entry_key) {
    const FileHeader& h = tree_.header();
    int c = compare_bytes(tree_, key_, entry_key) * h.direction;
    if (c != 0 || !h.has_tie_breaker) return c;
    size_t at = tie_offset(tree_);
    // The serial is written into key_ itself, so later comparisons of the same insert find it
    // nonzero and draw no further one.
    if (insert_ && tree_.compare_offset == 0 && load_i32(key_ + at) == 0) {
      // A repeated key gets the next tie-breaker, and then compares by it like any other key, so
      // that a descending tree stays in one order (ascending ones keep insertion order).
      store_i32(key_ + at, static_cast<int32_t>(++tree_.header().last_serial));
    }
    int32_t x = load_i32(key_ + at), y = load_i32(entry_key + at);
    return (x < y ? -1 : x > y) * h.direction;
  }

  bool visit(uint32_t a) {
    if (a == 0) {
      // Offset 0 lies below a leaf, so the key is absent. up_ becomes an entry of key, child
      // offset 0 and value; with k = 20 the child is at 20 and the value at 24. A lookup sets
      // grow_ too, which is why it is tested together with insert_.
      grow_ = true;
      std::memcpy(up_.data(), key_, op_.k);
      store_u32(up_.data() + op_.k, 0);
      store_u32(up_.data() + op_.k + 4, value_);
      if (insert_) {
        ++tree_.header().key_count;
        result_ = value_;
      }
      std::memcpy(tree_.current_key.data(), key_, op_.k);
      return true;
    }
    if (tree_.path.size() > height_limit(tree_)) return BTREE_FAIL(fn::kInsert, kBadFile), false;
    Node node(op_);
    if (!op_.load(a, node)) return false;
    int left = 0, right = node.count() - 1, c = 1;
    while (left <= right) {
      int k = (left + right) / 2;
      c = compare_with(node.key(k));
      if (c <= 0) right = k - 1;
      // A match runs both updates and leaves left - right at 2, while a miss leaves 1. In three
      // entries with a match at k = 1, right becomes 0 and left 2, so the entry is right + 1 = 1.
      if (c >= 0) left = k + 1;
    }
    if (left - right > 1) {  // found at right + 1
      // An insert of a key already present returns the stored value and changes no node.
      result_ = node.value(right + 1);
      std::memcpy(tree_.current_key.data(), key_, op_.k);
      grow_ = false;
      return true;
    }
    uint32_t q = right == -1 ? node.p0() : node.child(right);
    if (q != 0) {
      if (on_path(tree_, q)) return BTREE_FAIL(fn::kInsert, kBadFile), false;
      tree_.path.push_back(q);
    }
    if (!visit(q)) return false;
    if (grow_ && insert_) {
      if (!insert_item(node, right + 1)) return false;
      if (!op_.store(a, node)) return false;
    }
    return true;
  }

  // Puts the item passed up at position r of the node, splitting a full node.
  bool insert_item(Node& a, int r) {
    int n = a.count();
    const int m = op_.m;
    if (n < 2 * m) {
      a.shift_right(r, n - r);
      a.put(r, up_.data());
      a.set_count(n + 1);
      grow_ = false;
      return true;
    }
    int64_t b_offset = flen_alloc_unit(tree_);
    if (b_offset < 0) return false;
    Node b(op_);
    if (!b.ok()) return false;
    b.clear();
    const size_t es = op_.entry_size;
    // For m = 2 and r = 1, entries A B C D with X passed up become A X B C D: A X stay, B goes up
    // and C D move to the new node.
    std::vector<uint8_t> all((2 * m + 1) * es);
    std::memcpy(all.data(), a.entry(0), r * es);
    std::memcpy(all.data() + r * es, up_.data(), es);
    std::memcpy(all.data() + (r + 1) * es, a.entry(r), (n - r) * es);
    std::memcpy(up_.data(), all.data() + m * es, es);
    std::memcpy(a.entry(0), all.data(), m * es);
    std::memset(a.entry(m), 0, m * es);
    a.set_count(m);
    std::memcpy(b.entry(0), all.data() + (m + 1) * es, m * es);
    b.set_count(m);
    // The middle entry's old child becomes the new node's leftmost child; it must be read before
    // the next line puts the new node's offset in its place.
    b.set_p0(load_u32(up_.data() + op_.k));
    store_u32(up_.data() + op_.k, static_cast<uint32_t>(b_offset));
    // Only the new node is stored here; visit stores the old one. grow_ stays true, so the parent
    // takes the middle entry.
    return op_.store(static_cast<uint32_t>(b_offset), b);
  }

  bool new_root() {
    int64_t offset = flen_alloc_unit(tree_);
    if (offset < 0) return false;
    Node root(op_);
    if (!root.ok()) return false;
    root.clear();
    root.set_count(1);
    // The old root becomes the leftmost child; for a first key it is 0, which makes the new root a
    // leaf.
    root.set_p0(tree_.header().root);
    root.put(0, up_.data());
    if (!op_.store(static_cast<uint32_t>(offset), root)) return false;
    tree_.header().root = static_cast<uint32_t>(offset);
    return true;
  }

  Operation op_;
  TreeHandle& tree_;
  uint8_t* key_;
  bool insert_;
  uint32_t value_;
  std::vector<uint8_t> up_;
  bool grow_ = false;
  int64_t result_ = 0;
};

}  // namespace

int btree_compare(const TreeHandle& tree, const uint8_t* a, const uint8_t* b, bool full) {
  const FileHeader& h = tree.header();
  int c = compare_bytes(tree, a, b);
  if (c == 0 && full && h.has_tie_breaker) {
    size_t at = tie_offset(tree);
    int32_t x = load_i32(a + at), y = load_i32(b + at);
    c = x < y ? -1 : x > y;
  }
  return c * h.direction;
}

// Returns -1 on failure, 0 when a lookup finds nothing, otherwise the entry's value. key must be
// writable, as an insert may put a serial into it.
int64_t btree_search(TreeHandle& tree, uint8_t* key, bool insert, uint32_t value) {
  Search search(tree, key, insert, value);
  if (!search.run()) return -1;
  return search.result();
}

int64_t take_entry(TreeHandle& tree, const Node& node, int i, uint8_t* key_out) {
  std::memcpy(tree.current_key.data(), node.key(i), tree.current_key.size());
  if (key_out) std::memcpy(key_out, node.key(i), tree.caller_key_length);
  return node.value(i);
}

int64_t btree_insert(TreeHandle& tree, const uint8_t* key, uint32_t value) {
  OpenFile& file = *tree.file;
  int taken = mu_lock(file);
  if (taken < 0) return BTREE_FAIL(fn::kInsert, kLockNotObtained);
  uint8_t search_key[kMaxKeyLength];
  // The search may write a serial into its key, so it gets a copy.
  std::memcpy(search_key, key, tree.header().key_length);
  tree.structure_changed = false;
  int64_t result = btree_search(tree, search_key, true, value);
  if (result < 0) {
    mu_abandon(file, taken);
    return BTREE_FAIL(fn::kInsert, kKeepCode);
  }
  if (mu_release(file, taken) < 0) return BTREE_FAIL(fn::kInsert, kLockNotReleased);
  return result;
}

int btree_has_tie_breaker(TreeHandle& tree) {
  if (tree.file->is_data()) return BTREE_FAIL(fn::kHasTieBreaker, kBadArgument);
  return tree.header().has_tie_breaker;
}

}  // namespace recfile
