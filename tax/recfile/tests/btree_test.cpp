// The B-tree on its own: shapes after inserts and deletes, repeated keys, walks at the ends,
// descending trees, deep trees of order 1, and damaged nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "recfile/btree.h"
#include "recfile/error.h"
#include "recfile/file.h"
#include "recfile/lock.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::read_with_python;
using recfile_test::TempDir;

// Each test gets its own directory and one open file. The TreeHandle references that the tests
// hold point into that file and end with it.
class Btree : public ::testing::Test {
 protected:
  void SetUp() override { clear_last_error(); }
  // The order set by make outlives the test, so it goes back to the default for the next one.
  void TearDown() override { btree_order(7); }

  // An index file with one tree of the given key length, kind and order, opened exclusively.
  TreeHandle& make(uint16_t key_length, uint16_t kind, int order, uint16_t access = kUpdate | kExclusive) {
    // Set before the create, so that the new tree is made with this order.
    btree_order(order);
    EXPECT_EQ(flen_create(name.c_str(), key_length, kind, 0, 10), 0);
    file = flen_open(name.c_str(), access);
    EXPECT_TRUE(file);
    return *file->trees[0];
  }
  void reopen(uint16_t access = kUpdate | kExclusive) {
    // Closing ends the old handles: after a reopen, a test must fetch trees[0] again.
    ASSERT_EQ(flen_close(std::move(file)), 0);
    file = flen_open(name.c_str(), access);
    ASSERT_TRUE(file);
  }
  // Flushes, then has the separate Python reader go through the file by its path, so the tree is
  // judged by what is on disk and not by the library's own view. The returned map holds its
  // findings under names such as nodes.0.count.
  std::map<std::string, std::string> check() {
    EXPECT_EQ(flen_flush(*file), 0);
    auto t = read_with_python("tree", name, "0");
    EXPECT_EQ(t["problems.count"], "0") << t["problems.0"];
    return t;
  }

  TempDir dir;
  std::string name = dir.file("t.nx");
  FilePtr file;
};

// The key is stored low byte first, so 8 reads as 08000000 in the reader's hex.
std::vector<uint8_t> int_key(int32_t v) {
  std::vector<uint8_t> k(4);
  store_i32(k.data(), v);
  return k;
}

// A node of order 7 holds up to 14 entries. The 15th splits it: keys 1 to 7 stay left, 8 goes up
// and 9 to 15 go right, which makes three nodes.
TEST_F(Btree, FifteenAscendingKeysOfOrderSevenSplitOnce) {
  TreeHandle& t = make(4, 4, 7);
  for (int i = 1; i <= 15; ++i) ASSERT_EQ(btree_insert(t, int_key(i).data(), static_cast<uint32_t>(100 + i)), 100 + i);
  auto tree = check();
  EXPECT_EQ(tree["nodes.count"], "3");
  EXPECT_EQ(tree["nodes.0.count"], "1");
  EXPECT_EQ(tree["nodes.1.count"], "7");
  EXPECT_EQ(tree["nodes.2.count"], "7");
  EXPECT_EQ(tree["entries.7.key"], "08000000") << "8 went up into the root";
  EXPECT_EQ(t.header().key_count, 15u);
  EXPECT_EQ(t.header().used_count, 3u);
}

// The insert returns the value that the tree holds for the key, so the second call gives 1 and not
// the 2 it was passed, and the key count stays at 1.
TEST_F(Btree, EqualKeyWithoutTieBreakerGivesTheExistingValue) {
  TreeHandle& t = make(4, 4, 7);
  ASSERT_EQ(btree_insert(t, int_key(5).data(), 1), 1);
  EXPECT_EQ(btree_insert(t, int_key(5).data(), 2), 1);
  EXPECT_EQ(t.header().key_count, 1u);
  EXPECT_EQ(btree_find_equal(t, int_key(5).data()), 1);
  EXPECT_EQ(btree_find_equal(t, int_key(6).data()), 0);
}

TEST_F(Btree, RepeatedKeysTakeTieBreakersInInsertionOrder) {
  TreeHandle& t = make(3, 0x80 | 1, 7);  // stored length 7: key bytes, then the tie-breaker
  ASSERT_EQ(t.header().key_length, 7);
  std::vector<uint8_t> k = {'a', 'b', 'c', 0, 0, 0, 0};
  std::vector<uint8_t> other = {'a', 'b', 'd', 0, 0, 0, 0};
  ASSERT_EQ(btree_insert(t, other.data(), 9), 9);
  // The tie-breaker bytes passed in are zero each time; the tree fills in the serials 0, 1 and 2,
  // as the stored keys below show.
  for (uint32_t v : {1u, 2u, 3u}) ASSERT_EQ(btree_insert(t, k.data(), v), v);
  EXPECT_EQ(t.header().last_serial, 2u);
  EXPECT_EQ(btree_find_equal(t, k.data()), 1) << "the first of the equal keys";
  uint8_t out[3];
  std::vector<int64_t> walk = {btree_first(t, out)};
  for (int i = 0; i < 3; ++i) walk.push_back(btree_next(t, out));
  // The key abd went in first but sorts after every abc, so its value 9 comes last.
  EXPECT_EQ(walk, (std::vector<int64_t>{1, 2, 3, 9}));
  auto tree = check();
  EXPECT_EQ(tree["entries.0.key"], "61626300000000");
  EXPECT_EQ(tree["entries.1.key"], "61626301000000");
  EXPECT_EQ(tree["entries.2.key"], "61626302000000");
}

// Keys are ten times their values, which leaves gaps to search in, and order 2 spreads the 40
// entries over several nodes.
TEST_F(Btree, WalksStayOnTheEntriesAtTheEnds) {
  TreeHandle& t = make(4, 4, 2);
  for (int i = 1; i <= 40; ++i) ASSERT_GT(btree_insert(t, int_key(i * 10).data(), static_cast<uint32_t>(i)), 0);
  uint8_t out[4];
  EXPECT_EQ(btree_last(t, out), 40);
  // A step past the end repeats the last entry and its key instead of reporting an end; a step
  // before the first does the same. A caller that loops until 0 would never stop.
  EXPECT_EQ(btree_next(t, out), 40);
  EXPECT_EQ(load_i32(out), 400);
  EXPECT_EQ(btree_first(t, out), 1);
  EXPECT_EQ(btree_prev(t, out), 1);
  // Along the whole tree both ways.
  for (int i = 2; i <= 40; ++i) ASSERT_EQ(btree_next(t, out), i);
  // The walk up ended on 40, so the first step back gives 39.
  for (int i = 39; i >= 1; --i) ASSERT_EQ(btree_prev(t, out), i);
  // 155 lies between the keys 150 and 160, so the search lands on 160 with value 16 and leaves the
  // position there for the next step.
  EXPECT_EQ(btree_find_ge(t, int_key(155).data(), out, false), 16);
  EXPECT_EQ(load_i32(out), 160);
  EXPECT_EQ(btree_next(t, out), 17);
  EXPECT_EQ(btree_find_ge(t, int_key(999).data(), out, false), 40) << "none at or after: the last";
}

TEST_F(Btree, DeletingTheOnlyEntryEmptiesTheTree) {
  TreeHandle& t = make(4, 4, 7);
  ASSERT_EQ(btree_insert(t, int_key(1).data(), 5), 5);
  EXPECT_EQ(btree_delete(t, int_key(1).data()), 5);
  // An empty tree has root 0, and its last node has moved from the used count to the free count.
  EXPECT_EQ(t.header().root, 0u);
  EXPECT_EQ(t.header().used_count, 0u);
  EXPECT_EQ(t.header().free_count, 1u);
  uint8_t out[4];
  // Stepping in an empty tree gives 0 and not -1; the error code tells the reason.
  EXPECT_EQ(btree_next(t, out), 0);
  EXPECT_EQ(last_error().code, kTreeEmpty);
  EXPECT_EQ(btree_delete(t, int_key(1).data()), 0);
  // The freed node is taken again.
  ASSERT_EQ(btree_insert(t, int_key(2).data(), 6), 6);
  EXPECT_EQ(t.header().free_count, 0u);
  check();
}

// The order here is fff, ddd, ddd, bbb, so first gives f and last gives b. Each value is the key's
// own letter, so a result shows which key was reached.
TEST_F(Btree, DescendingTreeFindsAtOrAfterInItsOrder) {
  TreeHandle& t = make(3, 0x80 | 0x40 | 5, 3);
  for (uint8_t c : {'b', 'd', 'f', 'd'}) {
    std::vector<uint8_t> k = {c, c, c, 0, 0, 0, 0};
    ASSERT_GT(btree_insert(t, k.data(), c), 0);
  }
  uint8_t out[3];
  std::vector<uint8_t> e = {'e', 'e', 'e', 0, 0, 0, 0};
  std::vector<uint8_t> d = {'d', 'd', 'd', 0, 0, 0, 0};
  // No eee exists, and what follows it in descending order is ddd, not fff.
  EXPECT_EQ(btree_find_ge(t, e.data(), out, false), 'd');
  EXPECT_EQ(btree_find_ge(t, e.data(), out, true), 'd');
  EXPECT_EQ(btree_find_ge(t, d.data(), out, true), 'd');
  EXPECT_EQ(btree_first(t, out), 'f');
  EXPECT_EQ(btree_last(t, out), 'b');
  check();
}

// A node of order 1 holds at most two entries. If full nodes split in half, as in the order 7
// test, ascending keys leave single-entry nodes behind, so the tree has 2 levels at 3 keys, 3 at 7
// and 11 at 2047, which 3000 keys pass.
TEST_F(Btree, OrderOneTreesGrowDeeperThanTenLevels) {
  TreeHandle& t = make(4, 4, 1);
  const int n = 3000;
  for (int i = 0; i < n; ++i) ASSERT_GT(btree_insert(t, int_key(i).data(), static_cast<uint32_t>(i + 1)), 0) << i;
  auto tree = check();
  int deepest = 0;
  for (int i = 0; i < std::stoi(tree["nodes.count"]); ++i) {
    deepest = std::max(deepest, std::stoi(tree["nodes." + std::to_string(i) + ".depth"]));
  }
  EXPECT_GT(deepest, 10);
  uint8_t out[4];
  ASSERT_EQ(btree_first(t, out), 1);
  for (int i = 2; i <= n; ++i) ASSERT_EQ(btree_next(t, out), i);
  // Takes out every second key, so that nodes with a single entry run empty throughout the deep
  // tree and have to be repaired.
  for (int i = 0; i < n; i += 2) ASSERT_EQ(btree_delete(t, int_key(i).data()), i + 1);
  check();
}

TEST_F(Btree, RandomInsertsAndDeletesKeepTheTreeSound) {
  for (int order : {1, 2, 3, 7}) {
    SCOPED_TRACE(order);
    name = dir.file("r" + std::to_string(order) + ".nx");
    // A pointer, because each reopen below replaces the handle.
    TreeHandle* t = &make(4, 4, order);
    // Seeded with the order, so a failing run can be repeated exactly.
    std::mt19937 random(order);
    std::set<int> model;
    for (int round = 0; round < 4; ++round) {
      for (int i = 0; i < 400; ++i) {
        // With only 500 possible keys, both inserts of present keys and deletes of absent ones
        // come up. Values are v + 1, so that key 0 is not confused with the 0 for not found.
        int v = static_cast<int>(random() % 500);
        if (random() % 3 == 0) {
          EXPECT_EQ(btree_delete(*t, int_key(v).data()), model.erase(v) ? v + 1 : 0);
        } else {
          int64_t got = btree_insert(*t, int_key(v).data(), static_cast<uint32_t>(v + 1));
          EXPECT_EQ(got, v + 1);
          model.insert(v);
        }
      }
      auto tree = check();
      ASSERT_EQ(tree["entries.count"], std::to_string(model.size()));
      int i = 0;
      // The set runs in ascending order, as the tree does, so the entries can be compared one by
      // one.
      for (int v : model) {
        std::vector<uint8_t> k = int_key(v);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", k[0], k[1], k[2], k[3]);
        ASSERT_EQ(tree["entries." + std::to_string(i++) + ".key"], hex);
      }
      // The next round starts from what the file holds, not from handles kept in memory.
      reopen();
      t = file->trees[0].get();
    }
  }
}

TEST_F(Btree, DamagedNodesFailWithoutCrashing) {
  TreeHandle* t = &make(4, 4, 1);
  for (int i = 0; i < 20; ++i) ASSERT_GT(btree_insert(*t, int_key(i).data(), static_cast<uint32_t>(i + 1)), 0);
  // Taken before the close, while the handle still exists. The byte at this offset is the node's
  // entry count and the link to its first child follows it, hence root + 1 below.
  uint32_t root = t->header().root;
  ASSERT_EQ(flen_close(std::move(file)), 0);
  // The root's first child points back at the root: a cycle.
  recfile_test::patch_u32(name, root + 1, root);
  file = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(file);
  t = file->trees[0].get();
  uint8_t out[4];
  EXPECT_EQ(btree_first(*t, out), -1);
  // -5 sorts before all stored keys, so the search goes down by the first child and into the
  // cycle. It has to end with -1 instead of going round forever.
  EXPECT_EQ(btree_insert(*t, int_key(-5).data(), 99), -1);
  EXPECT_EQ(btree_find_equal(*t, int_key(-5).data()), -1);
  // An entry count above 2m.
  ASSERT_EQ(flen_close(std::move(file)), 0);
  // The link stops pointing at the root, so the failure below comes from the count and not from
  // the cycle.
  recfile_test::patch_u32(name, root + 1, 3120);
  std::vector<uint8_t> bytes = recfile_test::file_bytes(name);
  // Order 1 allows two entries, so 200 must be refused before the node is searched.
  bytes[root] = 200;
  recfile_test::write_bytes(name, bytes);
  file = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(file);
  EXPECT_EQ(btree_find_equal(*file->trees[0], int_key(3).data()), -1);
  EXPECT_EQ(last_error().code, kBadFile);
}

TEST_F(Btree, SharedHandlesSeeEachOthersChanges) {
  make(4, 4, 2, kUpdate | kShared);
  FilePtr other = flen_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(other);
  TreeHandle& a = *file->trees[0];
  TreeHandle& b = *other->trees[0];
  // Even keys only, each with value key + 1; the odd ones are added once b has a position.
  for (int i = 0; i < 30; i += 2) ASSERT_GT(btree_insert(a, int_key(i).data(), static_cast<uint32_t>(i + 1)), 0);
  uint8_t out[4];
  ASSERT_EQ(btree_first(b, out), 1);
  // b now stands on key 2, and the inserts by a change the nodes under that position.
  ASSERT_EQ(btree_next(b, out), 3);  // at key 2
  for (int i = 1; i < 30; i += 2) ASSERT_GT(btree_insert(a, int_key(i).data(), static_cast<uint32_t>(i + 1)), 0);
  // b re-finds key 2 and goes on from there through the entries a added.
  for (int i = 3; i < 30; ++i) ASSERT_EQ(btree_next(b, out), i + 1);
  // The tree was made with kind 4, without the 0x80 that asks for repeated keys.
  EXPECT_EQ(btree_has_tie_breaker(b), 0);
}

}  // namespace
