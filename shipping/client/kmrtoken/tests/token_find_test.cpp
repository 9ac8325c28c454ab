// Reading items by id and occurrence: the worked cases, the walk, the extended family, and the
// walk position and cache checked against a plain scan over many random reads.
#include "token_find.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kmrtoken {
namespace {

// Checks reads by id and occurrence, where occurrences count from 0 and id 0 walks over every
// ordinary item. A read leaves hints in the list, a walk position and a cache entry for the id, so
// the order of reads in a test matters as much as the items. The fixture picks the family from the
// id when adding, while reads name it themselves and can ask the wrong one. The last test compares
// long random sequences with a plain scan.
class TokenFind : public ::testing::Test {
 protected:
  void TearDown() override { tok_release(list_); }
  void add(int16_t id, const std::string& text) {
    tok_append(list_, id, text.c_str(),
               id > kLastOrdinaryTokenId ? TokenFamily::kExtended : TokenFamily::kOrdinary);
  }
  std::pair<int16_t, std::string> get(int16_t id, uint32_t n, TokenFamily family = TokenFamily::kOrdinary) {
    // The preset text separates two failures that both return 0: a miss sets the text to empty,
    // while an id outside the requested family leaves it untouched.
    const char* text = "untouched";
    int16_t found = tok_find_item(list_, id, n, &text, family);
    return {found, text};
  }

  TokenList* list_ = tok_create();
};

using Item = std::pair<int16_t, std::string>;

TEST_F(TokenFind, OccurrencesOfInterleavedIds) {
  add(78, "s0");
  add(88, "w0");
  add(78, "s1");
  add(88, "w1");
  add(78, "s2");
  EXPECT_EQ(get(78, 2), Item(78, "s2"));
  EXPECT_EQ(get(78, 3), Item(0, ""));
  EXPECT_EQ(get(88, 1), Item(88, "w1"));
  EXPECT_EQ(get(88, 0), Item(88, "w0"));
  EXPECT_EQ(get(78, 0), Item(78, "s0"));
}

TEST_F(TokenFind, WalkReturnsEveryItemInOrderThenNothing) {
  const std::vector<Item> items = {{78, "s0"}, {88, "w0"}, {78, "s1"}, {88, "w1"}, {78, "s2"}};
  for (const Item& item : items) add(item.first, item.second);
  for (uint32_t n = 0; n < items.size(); ++n) EXPECT_EQ(get(0, n), items[n]) << n;
  // Reading past the last item ends the walk and puts its position back to the start. The two
  // reads after that jump ahead to 3 and then back to 1, so neither continues from the item before
  // it.
  EXPECT_EQ(get(0, 5), Item(0, ""));
  EXPECT_EQ(list_->walk_occurrence, 0u);
  EXPECT_EQ(list_->walk_offset, 0u);
  EXPECT_EQ(get(0, 3), items[3]);
  EXPECT_EQ(get(0, 1), items[1]);
}

TEST_F(TokenFind, EarlierOccurrenceAfterLaterOneScansFromTheStart) {
  add(5, "first");
  add(5, "second");
  EXPECT_EQ(get(5, 1), Item(5, "second"));
  EXPECT_EQ(get(5, 0), Item(5, "first"));
}

TEST_F(TokenFind, HighestOrdinaryIdAndExtendedIdsKeepToTheirFamily) {
  add(32000, "top");
  add(32001, "ext");
  add(7, "plain");
  EXPECT_EQ(get(32000, 0), Item(32000, "top"));
  EXPECT_EQ(get(32001, 0), Item(0, "untouched"));
  EXPECT_EQ(get(32001, 0, TokenFamily::kExtended), Item(32001, "ext"));
  EXPECT_EQ(get(32000, 0, TokenFamily::kExtended), Item(0, "untouched"));
  EXPECT_EQ(get(0, 0, TokenFamily::kExtended), Item(0, "untouched"));
  // The walk skips the extended item between the two ordinary ones, so 7 is occurrence 1, not 2.
  EXPECT_EQ(get(0, 1), Item(7, "plain"));
  EXPECT_EQ(get(0, 2), Item(0, ""));
}

TEST_F(TokenFind, EmptyListHasNoItems) {
  EXPECT_EQ(get(0, 0), Item(0, ""));
  EXPECT_EQ(get(78, 0), Item(0, ""));
}

// Ids 1 to 16 fill slots 0 to 15 in order. Id 17 then takes slot 0 from id 1, the one read longest
// ago, and slot i still holds id i + 1 for the rest.
TEST_F(TokenFind, SeventeenthIdReplacesTheLeastRecentlyUsedEntry) {
  for (int16_t id = 1; id <= 17; ++id) add(id, "v" + std::to_string(id));
  for (int16_t id = 1; id <= 17; ++id) EXPECT_EQ(get(id, 0), Item(id, "v" + std::to_string(id)));
  EXPECT_EQ(list_->cache_count, 16);
  EXPECT_EQ(list_->cache[0].id, 17);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(list_->cache[i].id, i + 1);
  // Id 1 no longer has an entry when its turn comes, and must still be found.
  for (int16_t id = 17; id >= 1; --id) EXPECT_EQ(get(id, 0), Item(id, "v" + std::to_string(id)));
}

// A plain scan from the start: what every read must give, whatever the hints hold.
Item reference(const std::vector<Item>& items, int16_t id, uint32_t n) {
  for (const Item& item : items) {
    if (item.first > kLastOrdinaryTokenId || (id != 0 && item.first != id)) continue;
    // Compares before it counts down, so n = 0 returns the first match and n = 2 passes over two.
    if (n-- == 0) return item;
  }
  return {0, ""};
}

TEST_F(TokenFind, HintsNeverChangeResults) {
  // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
  std::mt19937 random(20240611);
  std::vector<Item> items;
  for (int round = 0; round < 20000; ++round) {
    int action = static_cast<int>(random() % 10);
    if (action == 0 && items.size() < 400) {
      // The 24 ordinary ids outnumber the 16 cache entries, which forces replacements. About one
      // item in five is extended and must stay invisible to the reads below.
      int16_t id = static_cast<int16_t>(random() % 5 == 0 ? 32001 + random() % 3 : 1 + random() % 24);
      items.emplace_back(id, std::to_string(round));
      add(id, items.back().second);
    } else if (action == 1 && random() % 50 == 0) {
      items.clear();
      tok_empty(list_);
    } else {
      int16_t id = static_cast<int16_t>(random() % 3 == 0 ? 0 : 1 + random() % 24);
      uint32_t n = static_cast<uint32_t>(random() % 30);
      ASSERT_EQ(get(id, n), reference(items, id, n)) << "round " << round << " id " << id << " n " << n;
    }
  }
}

}  // namespace
}  // namespace kmrtoken
