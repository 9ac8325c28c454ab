// The node page table: least recently used pages go first; exclusive trees read through it,
// shared ones while the change counter stands still.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "node_cache.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/lock.h"
#include "recfile/file.h"
#include "test_support.h"

namespace {

using namespace recfile;

// No tree lives at this address. It works only as long as the cache uses the pointer as a key and
// never looks behind it.
const TreeHandle* const kTree = reinterpret_cast<const TreeHandle*>(0x1000);

TEST(NodeCache, OldestPageIsReplacedFirst) {
  NodeCache cache(3, 8);
  // take returns the page's memory for the caller to fill. Each page is filled with its offset
  // divided by 100, so page 100 holds ones, which is checked below.
  for (uint32_t off : {100u, 200u, 300u}) std::memset(cache.take(kTree, off), static_cast<int>(off / 100), 8);
  ASSERT_NE(cache.find(kTree, 100), nullptr);  // 200 is now the oldest
  cache.take(kTree, 400);
  EXPECT_EQ(cache.find(kTree, 200), nullptr);
  // A find that hits also makes its page the most recent, so these checks alter the order: after
  // them it is 400, 100, 300 from oldest to newest.
  ASSERT_NE(cache.find(kTree, 100), nullptr);
  EXPECT_EQ(cache.find(kTree, 100)[0], 1);
  EXPECT_NE(cache.find(kTree, 300), nullptr);
  cache.drop(kTree, 300);  // a dropped page is the next one taken
  EXPECT_EQ(cache.find(kTree, 300), nullptr);
  // Page 400 is the oldest now, yet it survives, because 500 goes into the page freed by the drop.
  cache.take(kTree, 500);
  EXPECT_NE(cache.find(kTree, 100), nullptr);
  EXPECT_NE(cache.find(kTree, 400), nullptr);
  cache.drop_tree(kTree);
  EXPECT_EQ(cache.find(kTree, 100), nullptr);
}

// Random takes, finds and drops against a list in use order.
TEST(NodeCache, AgreesWithAListInUseOrder) {
  // Fewer pages than the 120 offsets in play, so the cache fills up and has to replace pages again
  // and again.
  const size_t pages = 37;
  NodeCache cache(pages, 4);
  std::vector<uint32_t> model;  // most recent last
  std::mt19937 random(5);
  // Moves an offset to the end of the model, or adds it there, so the front is the next to be
  // replaced.
  auto touch = [&](uint32_t off) {
    model.erase(std::remove(model.begin(), model.end(), off), model.end());
    model.push_back(off);
  };
  for (int i = 0; i < 20000; ++i) {
    // Multiples of 8 from 8 to 960; the range is small enough for offsets to repeat often.
    uint32_t off = 8 * (1 + static_cast<uint32_t>(random() % 120));
    bool cached = std::find(model.begin(), model.end(), off) != model.end();
    switch (random() % 3) {
      case 0:
        ASSERT_EQ(cache.find(kTree, off) != nullptr, cached) << i;
        if (cached) {
          // Each page holds its own offset, stored when it was taken, so a find that returned
          // another offset's page would show here. This second find leaves the page most recent,
          // just as one touch does in the model.
          EXPECT_EQ(load_u32(cache.find(kTree, off)), off);
          touch(off);
        }
        break;
      case 1:
        // Only a new offset in a full cache pushes out the oldest; taking one that is cached
        // already reuses its page. If the cache replaced a different page, a later find would
        // disagree with the model.
        if (!cached && model.size() == pages) model.erase(model.begin());
        store_u32(cache.take(kTree, off), off);
        touch(off);
        break;
      default:
        // The offset may not be cached at all; then the drop must change nothing, as in the model.
        cache.drop(kTree, off);
        model.erase(std::remove(model.begin(), model.end(), off), model.end());
        break;
    }
  }
}

TEST(NodeCache, SinglePage) {
  // With one page, the newest is also the oldest, so taking 16 has to reuse the page that held 8.
  NodeCache cache(1, 4);
  cache.take(kTree, 8)[0] = 1;
  cache.take(kTree, 16)[0] = 2;
  EXPECT_EQ(cache.find(kTree, 8), nullptr);
  EXPECT_EQ(cache.find(kTree, 16)[0], 2);
}

std::vector<size_t> g_pread_sizes;
ssize_t recording_pread(int fd, void* buf, size_t n, off_t offset) {
  g_pread_sizes.push_back(n);
  return ::pread(fd, buf, n, offset);
}

// The sizes of the reads from the file that two reads of the node make.
std::vector<size_t> preads_of_two_reads(TreeHandle& tree, uint32_t offset, std::vector<uint8_t>& node) {
  platform::OsOverride guard;
  platform::os().pread = recording_pread;
  // Emptied for each call, so the result covers just the two reads that follow.
  g_pread_sizes.clear();
  EXPECT_EQ(flen_read_unit(tree, offset, node.data()), 0);
  EXPECT_EQ(flen_read_unit(tree, offset, node.data()), 0);
  return g_pread_sizes;
}

// An exclusive handle reads nothing but its cache; a shared one reads the change counter and
// nothing else while the file stands still, and the node again once another handle changed it.
TEST(NodeCache, NodesStayCachedWhileTheFileDoesNotChange) {
  recfile_test::TempDir dir;
  std::string name = dir.file("c.nx");
  ASSERT_EQ(flen_create(name.c_str(), 8, 1, 0, 10), 0);
  FilePtr writer = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(writer);
  TreeHandle& w = *writer->trees[0];
  const size_t block = w.header().block_size;
  std::vector<uint8_t> node(block, 7);
  int64_t at = flen_alloc_unit(w);
  ASSERT_GT(at, 0);
  ASSERT_EQ(flen_write_unit(w, static_cast<uint32_t>(at), node.data()), 0);
  // The write left the node in the cache, so even the first read after it needs nothing from the
  // file.
  EXPECT_EQ(preads_of_two_reads(w, static_cast<uint32_t>(at), node), std::vector<size_t>{});
  ASSERT_EQ(btree_set_mode(*writer, kUpdate | kShared), kUpdate | kShared | kWriteThrough);

  FilePtr reader = flen_open(name.c_str(), kReadOnly | kShared);
  ASSERT_TRUE(reader);
  TreeHandle& r = *reader->trees[0];
  // Fills the reader's cache; without it the two reads measured next would include the node itself
  // and not just 4 bytes each.
  ASSERT_EQ(flen_read_unit(r, static_cast<uint32_t>(at), node.data()), 0);
  EXPECT_EQ(preads_of_two_reads(r, static_cast<uint32_t>(at), node), (std::vector<size_t>{4, 4}));

  // Filled with 9 where the old node holds 7, so a stale page from the reader's cache would fail
  // the comparison.
  std::vector<uint8_t> changed(block, 9);
  ASSERT_EQ(flen_write_unit(w, static_cast<uint32_t>(at), changed.data()), 0);
  // The first read sees that the counter moved and fetches the block again; the second finds it
  // unchanged and reads 4 bytes.
  std::vector<size_t> sizes = preads_of_two_reads(r, static_cast<uint32_t>(at), node);
  EXPECT_EQ(node, changed);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), size_t{4096}), 1) << "the block of the node read again once";
  EXPECT_EQ(sizes.back(), 4u) << "then the counter only";
  EXPECT_EQ(flen_close(std::move(reader)), 0);
  EXPECT_EQ(flen_close(std::move(writer)), 0);
  // A null tree addresses the defaults for later trees rather than an open one, so they are set
  // here for the tests that follow.
  flen_set_cache(nullptr, kCacheOwn, 5);
}

TEST(NodeCache, SettingsOfTheCache) {
  recfile_test::TempDir dir;
  std::string name = dir.file("s.nx");
  ASSERT_EQ(flen_create(name.c_str(), 8, 1, 0, 10), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  TreeHandle& t = *f->trees[0];
  EXPECT_EQ(flen_set_cache(&t, kCacheOwn, 7), 0);
  EXPECT_EQ(t.cache->pages(), 7u);
  // The settings of an open tree can be changed at any point here; the page size stays that of a
  // block.
  EXPECT_EQ(flen_set_cache(&t, kCacheShared, 3), 0);
  EXPECT_EQ(t.cache->pages(), 3u);
  EXPECT_EQ(t.cache->page_size(), t.header().block_size);
  // 5 is no kind of cache, and the call is refused.
  EXPECT_EQ(flen_set_cache(&t, 5, 1), -1);
  EXPECT_EQ(last_error().code, kBadArgument);
  EXPECT_EQ(flen_set_cache(nullptr, kCacheOwn, 5), 0);
  // Zero for kind and pages means the defaults set just before, so the tree goes from a shared
  // cache of 3 pages to its own of 5.
  EXPECT_EQ(flen_set_cache(&t, 0, 0), 0) << "the defaults";
  EXPECT_EQ(t.cache_kind, kCacheOwn);
  EXPECT_EQ(t.cache->pages(), 5u);
}

}  // namespace
