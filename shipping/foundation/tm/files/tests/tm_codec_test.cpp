// Stored records and item trees: a deep tree goes through unchanged, conversion grows items, and
// records whose lengths or levels do not hold together are unexpected content, never a crash.
#include <gtest/gtest.h>

#include <vector>

#include "../src/tm_tree_codec.h"
#include "foundation/tm/tm_status.h"

namespace {

// The buffer starts at 65535 bytes and is cut to the length reported, so size checks in the tests
// see the exact record.
std::vector<uint8_t> bytes_of(const TransactionItem& tree) {
  std::vector<uint8_t> out(65535);
  size_t length = 0;
  EXPECT_TRUE(trn_serialise_record(tree, out, length));
  out.resize(length);
  return out;
}

TransactionItemPtr sample_tree() {
  // The shape gives levels 1, 2, 3, 1: a chain three deep, then a second child of the top item.
  // That last child makes the parser drop two levels at once.
  auto top = std::make_unique<TransactionItem>(0, 64);
  top->bytes()[40] = 'T';
  auto a = std::make_unique<TransactionItem>(1, 20);
  a->bytes()[8] = 'a';
  auto a1 = std::make_unique<TransactionItem>(2, 12);
  a1->bytes()[8] = '1';
  a1->children().push_back(std::make_unique<TransactionItem>(-2, 9));
  a->children().push_back(std::move(a1));
  top->children().push_back(std::move(a));
  top->children().push_back(std::make_unique<TransactionItem>(-1, 10));
  return top;
}

void expect_same(const TransactionItem& a, const TransactionItem& b, bool top) {
  // Lengths are compared first and fatally, since the byte comparison below walks b by the size of
  // a.
  ASSERT_EQ(a.length(), b.length());
  // A stored top item carries the total length in its link field.
  EXPECT_TRUE(std::equal(a.bytes().begin() + (top ? 8 : 0), a.bytes().end(), b.bytes().begin() + (top ? 8 : 0)));
  // For the top item the byte comparison skips the whole 8-byte header, so its type needs a check
  // of its own.
  EXPECT_EQ(a.type(), b.type());
  ASSERT_EQ(a.children().size(), b.children().size());
  for (size_t i = 0; i < a.children().size(); ++i) expect_same(*a.children()[i], *b.children()[i], false);
}

TEST(TrnRecordCodec, TreesGoThroughAStoredRecordUnchanged) {
  auto tree = sample_tree();
  std::vector<uint8_t> stored = bytes_of(*tree);
  // 64 + (2 + 20) + (2 + 12) + (2 + 9) + (2 + 10) + the final 0.
  EXPECT_EQ(stored.size(), 64u + 22 + 14 + 11 + 12 + 2);
  EXPECT_EQ(load_as<uint32_t>(&stored[4]), stored.size());
  // Each level word sits where the item before it ends, the first right after the 64 bytes of the
  // top item.
  EXPECT_EQ(load_as<uint16_t>(&stored[64]), 1);
  EXPECT_EQ(load_as<uint16_t>(&stored[64 + 22]), 2);
  EXPECT_EQ(load_as<uint16_t>(&stored[64 + 22 + 14]), 3);
  EXPECT_EQ(load_as<uint16_t>(&stored[64 + 22 + 14 + 11]), 1);
  TransactionItemPtr back;
  ASSERT_EQ(trn_parse_record(stored, {}, back), kTrnOk);
  expect_same(*tree, *back, true);
}

TEST(TrnRecordCodec, ALoneTopItemHasNoChildren) {
  auto top = std::make_unique<TransactionItem>(0, 40);
  std::vector<uint8_t> stored = bytes_of(*top);
  EXPECT_EQ(stored.size(), 42u);
  TransactionItemPtr back;
  ASSERT_EQ(trn_parse_record(stored, {}, back), kTrnOk);
  EXPECT_TRUE(back->children().empty());
}

TEST(TrnRecordCodec, ConversionGrowsItemsToTheProgramSizes) {
  auto tree = sample_tree();
  std::vector<uint8_t> stored = bytes_of(*tree);
  // Types 0 and 1 grow, -2 is listed at the size it already has, and 2 and -1 are left out, so
  // growing, equal and unlisted items are all covered.
  const ItemTypeEntry sizes[] = {{0, 80}, {1, 24}, {-2, 9}};
  TransactionItemPtr back;
  ASSERT_EQ(trn_parse_record(stored, sizes, back), kTrnOk);
  EXPECT_EQ(back->length(), 80);
  EXPECT_EQ(back->bytes()[40], 'T');
  // Byte 79 is the last of the 16 added bytes, 64 to 79, which must be zero.
  EXPECT_EQ(back->bytes()[79], 0);
  EXPECT_EQ(back->header().length, 80);
  const TransactionItem& a = *back->children()[0];
  EXPECT_EQ(a.length(), 24);
  EXPECT_EQ(a.header().length, 24);
  EXPECT_EQ(a.bytes()[8], 'a');
  EXPECT_EQ(a.children()[0]->length(), 12);  // type 2 is not in the table: kept
  EXPECT_EQ(back->children()[1]->length(), 10);
}

struct Damage {
  const char* what;
  size_t offset;  // where a 16-bit value is written into the sample's stored record
  uint16_t value;
};

TEST(TrnRecordCodec, DamagedRecordsAreUnexpectedContent) {
  const std::vector<uint8_t> good = bytes_of(*sample_tree());
  // The undamaged record is 125 bytes long. Offset 64 holds the first level word, so 64 + 2 + 2 is
  // the length field of that child, past its level and type. Offset 4 is the low half of the
  // total, whose high half is already zero. In the last case the parser stops at byte 113 with the
  // total still 125, which only the final comparison catches.
  const Damage cases[] = {
      {"top item shorter than the record header", 2, 39},
      {"top item past the total", 2, 200},
      {"child shorter than its header", 64 + 2 + 2, 7},
      {"child past the total", 64 + 2 + 2, 500},
      {"level rising by two", 64 + 22, 3},
      {"first child at level 2", 64, 2},
      {"total past the stored bytes", 4, 1000},
      {"total cutting the last child", 4, 64 + 22 + 14 + 11 + 5},
      {"end word before the total", 64 + 22 + 14 + 11, 0},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> bad = good;
    store_as<uint16_t>(&bad[d.offset], d.value);
    TransactionItemPtr tree;
    EXPECT_EQ(trn_parse_record(bad, {}, tree), kTrnUnexpectedContent);
    // The parser hands over a tree only on success, so a half-built one must not show up here.
    EXPECT_EQ(tree, nullptr);
  }
  // Every cut of the record is refused as well.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    TransactionItemPtr tree;
    EXPECT_EQ(trn_parse_record(std::span(good.data(), cut), {}, tree), kTrnUnexpectedContent) << cut;
  }
}

TEST(TrnRecordCodec, RecordsThatDoNotFitAreNotWritten) {
  // The top item fits alone; the child would end at 40000 + 2 + 30000 = 70002, past 65535, so the
  // refusal comes from inside the recursion.
  auto top = std::make_unique<TransactionItem>(0, 40000);
  top->children().push_back(std::make_unique<TransactionItem>(1, 30000));
  std::vector<uint8_t> out(65535);
  size_t length = 0;
  EXPECT_FALSE(trn_serialise_record(*top, out, length));
  auto small = std::make_unique<TransactionItem>(0, 20);  // no room for the record header
  EXPECT_FALSE(trn_serialise_record(*small, out, length));
}

}  // namespace
