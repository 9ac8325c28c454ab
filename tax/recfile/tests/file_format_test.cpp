// Byte layouts of data and index files, checked against fixtures built by hand from the layout
// and against the independent Python reader.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>

#include "recfile/error.h"
#include "recfile/file.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::file_bytes;
using recfile_test::read_with_python;
using recfile_test::TempDir;

// Writes the low byte first with explicit shifts, so the fixture's layout doesn't depend on the
// byte order of the machine running the test. 1024 at offset 16 becomes 00 04. The caller must
// size the vector: offsets at and at + 1 are not checked.
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The last error outlives a single test, so SetUp clears it before a test reads a code from it.
// Files go into the fixture's own directory, which lets tests reuse short names without meeting
// kFileExists.
class FileFormat : public ::testing::Test {
 protected:
  void SetUp() override { clear_last_error(); }
  TempDir dir;
};

TEST_F(FileFormat, NewDataFileIsHeaderThenZeroUserHeader) {
  std::string name = dir.file("cust.dt");
  ASSERT_EQ(flen_create(name.c_str(), 54, kKindDataFile, 1024, 1), 0);

  // Starts from zeros and sets the non-zero fields alone. A stray byte in a reserved field or in
  // the user header therefore fails the comparison, as does a wrong file length.
  std::vector<uint8_t> expected(312 + 1024, 0);
  put32(expected, 0, 310);
  put32(expected, 4, 312);
  put32(expected, 8, 1);
  // End of file: 312 header bytes plus 1024 user header bytes. Record 1 will start here.
  put32(expected, 12, 1336);
  put16(expected, 16, 1024);
  put16(expected, 18, 42);
  put16(expected, 20, 1);
  put16(expected, 54, 6);
  put16(expected, 58, 54);
  put16(expected, 60, 1);  // the create's one header write
  std::vector<uint8_t> got = file_bytes(name);
  EXPECT_EQ(got, expected);

  struct stat st {};
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0006, 0u) << "customer data is not for everyone";
  // A second create under the same name must refuse with kFileExists instead of emptying a file
  // that may hold records.
  EXPECT_EQ(flen_create(name.c_str(), 54, kKindDataFile, 1024, 1), -1);
  EXPECT_EQ(last_error().code, kFileExists);
}

TEST_F(FileFormat, RecordOneLiesBehindTheUserHeader) {
  std::string name = dir.file("a.dt");
  ASSERT_EQ(flen_create(name.c_str(), 54, kKindDataFile, 1024, 1), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  ASSERT_EQ(flen_alloc_unit(f->data()), 1);
  std::vector<uint8_t> slot(54);
  // The bytes run from 1 to 54, all different and none zero, so a slot written at a shifted offset
  // or left unwritten can't compare equal.
  for (size_t i = 0; i < slot.size(); ++i) slot[i] = static_cast<uint8_t>(i + 1);
  ASSERT_EQ(flen_write_unit(f->data(), 1, slot.data()), 0);
  ASSERT_EQ(flen_close(std::move(f)), 0);

  std::vector<uint8_t> got = file_bytes(name);
  // Units of a data file are numbered from 1, and slot n starts at 1336 + (n - 1) x 54. The first
  // one ends at 1390, the end_of_file the reader must report below.
  ASSERT_EQ(got.size(), 1336u + 54u);
  EXPECT_TRUE(std::equal(slot.begin(), slot.end(), got.begin() + 1336));
  auto h = read_with_python("header", name);
  EXPECT_EQ(h["0.end_of_file"], "1390");
  EXPECT_EQ(h["0.used_count"], "1");
  EXPECT_EQ(h["0.state"], "42");
  // The exclusive open had put an owner into the header; a normal close must take it out again.
  EXPECT_EQ(h["0.owner"], "0");
}

TEST_F(FileFormat, FreedSlotsAreReusedLastFreedFirst) {
  std::string name = dir.file("b.dt");
  ASSERT_EQ(flen_create(name.c_str(), 20, kKindDataFile, 0, 1), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(20, 0xAA);
  for (int i = 1; i <= 6; ++i) {
    ASSERT_EQ(flen_alloc_unit(f->data()), i);
    ASSERT_EQ(flen_write_unit(f->data(), static_cast<uint32_t>(i), slot.data()), 0);
  }
  // Freeing pushes onto the front of a chain kept inside the freed slots. After 3 and then 5 the
  // head is 5, slot 5 links to 3, and slot 3 links to 0, which ends the chain.
  ASSERT_EQ(flen_free_unit(f->data(), 3), 0);
  ASSERT_EQ(flen_free_unit(f->data(), 5), 0);
  ASSERT_EQ(flen_close(std::move(f)), 0);

  // Slot 5 carries the mark, then the link to slot 3, then zeros; slot 3 ends the chain.
  std::vector<uint8_t> got = file_bytes(name);
  // A free slot needs 5 bytes of mark and 4 of link, so 9 at least. The rest must be zeros: the
  // 0xAA bytes of the old record may not survive the free.
  std::vector<uint8_t> free5(20, 0);
  const uint8_t mark[] = {0x1B, 'd', 'e', 'l', 0x1B};
  std::memcpy(free5.data(), mark, 5);
  put32(free5, 5, 3);
  EXPECT_TRUE(std::equal(free5.begin(), free5.end(), got.begin() + 312 + 4 * 20));
  // The reader counts slots from 0 while links hold unit numbers from 1. Its "2" is slot 3 and its
  // "4" is slot 5.
  auto s = read_with_python("slots", name);
  EXPECT_EQ(s["2.free"], "True");
  EXPECT_EQ(s["2.next"], "0");
  EXPECT_EQ(s["4.next"], "3");
  auto h = read_with_python("header", name);
  EXPECT_EQ(h["0.free_head"], "5");
  EXPECT_EQ(h["0.free_count"], "2");
  EXPECT_EQ(h["0.used_count"], "4");

  f = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  // The chain was saved by the close, so a new handle pops 5 and then 3. With the chain empty, the
  // third allocation extends the file to slot 7.
  EXPECT_EQ(flen_alloc_unit(f->data()), 5);
  EXPECT_EQ(flen_alloc_unit(f->data()), 3);
  EXPECT_EQ(flen_alloc_unit(f->data()), 7);
  EXPECT_EQ(flen_close(std::move(f)), 0);
}

TEST_F(FileFormat, IndexFileHeaderAreaAndNodeSize) {
  std::string name = dir.file("c.nx");
  // The order is a setting outside the file that the next create reads to size its nodes. It is
  // set here so that the result doesn't hang on which test ran before.
  btree_order(7);
  // Ten tree slots of 312 bytes each make the header area 3120 bytes, and an index has no user
  // header. A new index has no nodes, so its end of file is 3120 as well.
  ASSERT_EQ(flen_create(name.c_str(), 24, 1, 0, 10), 0);
  std::vector<uint8_t> got = file_bytes(name);
  ASSERT_EQ(got.size(), 3120u);

  std::vector<uint8_t> expected(3120, 0);
  put32(expected, 0, 310);
  put32(expected, 4, 3120);
  put32(expected, 8, 1);
  put32(expected, 12, 3120);
  put16(expected, 18, 42);
  put16(expected, 20, 10);
  put16(expected, 50, 1);    // ascending
  put16(expected, 52, 24);   // key length
  put16(expected, 54, 1);    // string keys
  put16(expected, 56, 7);    // order
  put16(expected, 58, 454);  // (24 + 8) x 14 + 6
  put16(expected, 60, 2);  // written by the flush and by the close
  // Comparing the full area also shows that the nine unused tree slots stay zero.
  EXPECT_EQ(got, expected);
}

TEST_F(FileFormat, TreesAreAddedWithTheirFlags) {
  std::string name = dir.file("d.nx");
  btree_order(5);
  ASSERT_EQ(flen_create(name.c_str(), 10, 1, 0, 3), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  // The call returns the new tree's slot number. With 0x80 and without 0x10 the 4-byte tie-breaker
  // is added to the length given: 8 + 4 = 12.
  EXPECT_EQ(flen_add_tree(*f, 8, 0x80 | 0x40 | 1), 1);  // trailing tie-breaker, descending
  // With 0x10 the length already counts the tie-breaker, so 12 stays 12. That bit is kept in the
  // stored kind, while 0x80 shows up as has_tie_breaker.
  EXPECT_EQ(flen_add_tree(*f, 12, 0x80 | 0x10 | 5), 2);  // leading tie-breaker in the length
  // The create took slot 0 and the two calls above took 1 and 2, so a file made with three slots
  // has no room left.
  EXPECT_EQ(flen_add_tree(*f, 4, 1), -1);
  EXPECT_EQ(last_error().code, kNoFreeTreeSlot);
  ASSERT_EQ(flen_close(std::move(f)), 0);

  auto h = read_with_python("header", name);
  EXPECT_EQ(h["1.key_length"], "12");
  EXPECT_EQ(h["1.direction"], "-1");
  EXPECT_EQ(h["1.has_tie_breaker"], "1");
  EXPECT_EQ(h["1.kind"], "1");
  EXPECT_EQ(h["2.key_length"], "12");
  EXPECT_EQ(h["2.kind"], "21");  // 0x10 | 5
  // Order 5 gives 10 entries a node: (12 + 8) x 10 + 6 = 206.
  EXPECT_EQ(h["2.block_size"], std::to_string((12 + 8) * 10 + 6));
  EXPECT_EQ(h["0.tree_count"], "3");
  // The order set above would carry over into later tests, whose expected node sizes are worked
  // out for order 7.
  btree_order(7);
}

TEST_F(FileFormat, TreeCreationLimits) {
  // The limit of 100 counts the tie-breaker: 96 + 4 just fits and 97 + 4 gives kKeyTooLong. A
  // plain length of 101 is turned down earlier as kBadArgument, and so is 0x10 without 0x80.
  struct Case {
    uint16_t key_length;
    uint16_t flags;
    int code;  // 0 = accepted
  } cases[] = {
      {96, 0x80 | 1, 0}, {97, 0x80 | 1, kKeyTooLong}, {10, 2, kKeyTypeTwo},
      {10, 7, kBadArgument}, {10, 0x10 | 1, kBadArgument}, {101, 1, kBadArgument},
  };
  for (const Case& c : cases) {
    // Length and flags together make each name unique, so no case can fail with kFileExists in
    // place of its own code.
    std::string name = dir.file("lim" + std::to_string(c.key_length) + "_" + std::to_string(c.flags) + ".nx");
    clear_last_error();
    int got = flen_create(name.c_str(), c.key_length, c.flags, 0, 10);
    if (c.code == 0) {
      EXPECT_EQ(got, 0) << c.key_length;
    } else {
      EXPECT_EQ(got, -1) << c.key_length;
      EXPECT_EQ(last_error().code, c.code) << c.key_length << " " << c.flags;
    }
  }
  // Fixed-size integer keys take their size whatever the caller says.
  std::string name = dir.file("short.nx");
  ASSERT_EQ(flen_create(name.c_str(), 9, 3, 0, 1), 0);
  EXPECT_EQ(read_with_python("header", name)["0.key_length"], "2");
}

TEST_F(FileFormat, NodesLieAtTheirOffsetsBehindTheHeaderArea) {
  std::string name = dir.file("e.nx");
  btree_order(7);
  ASSERT_EQ(flen_create(name.c_str(), 4, 5, 0, 10), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  TreeHandle& t = *f->trees[0];
  // Tree units are addressed by byte offset, not by number as in a data file. The first node lies
  // right behind the ten header slots.
  int64_t at = flen_alloc_unit(t);
  ASSERT_EQ(at, 3120);
  // One entry by the layout: n, p0, key, right child, value.
  std::vector<uint8_t> node(t.header().block_size, 0);
  // The count takes byte 0 and p0 bytes 1 to 4, left zero as is the right child, so the node is a
  // leaf. The key starts at 5, the right child at 9 and the value at 13.
  node[0] = 1;
  const uint8_t key[4] = {'A', 'B', 'C', 'D'};
  std::memcpy(&node[5], key, 4);
  put32(node, 9, 0);
  put32(node, 13, 77);
  ASSERT_EQ(flen_write_unit(t, static_cast<uint32_t>(at), node.data()), 0);
  // Writing a node doesn't link it into the tree. Root and key count are set in the handle's
  // header, and the close carries them to disk, where the reader starts from them.
  t.header().root = static_cast<uint32_t>(at);
  t.header().key_count = 1;
  ASSERT_EQ(flen_close(std::move(f)), 0);

  auto tree = read_with_python("tree", name, "0");
  EXPECT_EQ(tree["entries.count"], "1");
  EXPECT_EQ(tree["entries.0.key"], "41424344");
  EXPECT_EQ(tree["entries.0.value"], "77");
  EXPECT_EQ(tree["problems.count"], "0");
  // One node of (4 + 8) x 14 + 6 = 174 bytes follows the header area, 3294 in total.
  EXPECT_EQ(file_bytes(name).size(), 3120u + (4 + 8) * 14 + 6);
}

TEST_F(FileFormat, UserHeaderRoundTrip) {
  std::string name = dir.file("u.dt");
  ASSERT_EQ(flen_create(name.c_str(), 12, kKindDataFile, 1024, 1), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  // A null buffer asks just for the size and copies nothing, so a caller can allocate before
  // reading.
  EXPECT_EQ(flen_read_user_header(*f, nullptr), 1024);
  std::vector<uint8_t> mine(1024);
  // Neighbouring bytes differ by 7 modulo 256, so data shifted by a few bytes would not compare
  // equal.
  for (size_t i = 0; i < mine.size(); ++i) mine[i] = static_cast<uint8_t>(i * 7);
  EXPECT_EQ(flen_write_user_header(*f, mine.data()), 1024);
  std::vector<uint8_t> back(1024);
  EXPECT_EQ(flen_read_user_header(*f, back.data()), 1024);
  EXPECT_EQ(back, mine);
  ASSERT_EQ(flen_close(std::move(f)), 0);
  std::vector<uint8_t> got = file_bytes(name);
  EXPECT_TRUE(std::equal(mine.begin(), mine.end(), got.begin() + 312));
}

}  // namespace
