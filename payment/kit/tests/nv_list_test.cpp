// Name/value lists: order, exact names, growth, removal, copies, merges, sorting and memory failures.
#include "kit/nv_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/kit_memory.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Goes through the count and the index, so unused slots are not seen and a null list gives no
// pairs.
Pairs pairs_of(const NvList* list) {
  Pairs pairs;
  for (std::int32_t i = 0; i < nv_list_count(list); ++i) {
    const NvPair* pair = nv_list_item(list, i);
    pairs.emplace_back(pair->name, pair->value);
  }
  return pairs;
}

// Adding does not look for an existing name, so a list may be built with repeated ones.
NvListPtr list_of(const Pairs& pairs) {
  NvListPtr list(nv_list_new());
  for (const auto& [name, value] : pairs) EXPECT_EQ(nv_list_add(list.get(), name.c_str(), value.c_str()), NV_OK);
  return list;
}

std::string get(const NvList* list, const char* name) {
  KitText value(nv_list_get(list, name));
  return value ? value.get() : "<none>";
}

TEST(NvList, NewListIsEmptyWithTwentyEmptySlots) {
  NvListPtr list(nv_list_new());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->capacity, 20);
  EXPECT_EQ(nv_list_count(list.get()), 0);
  // A null name marks a free slot.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list->items[i].name, nullptr);
  EXPECT_EQ(nv_list_count(nullptr), 0);
  nv_list_free(nullptr);
}

TEST(NvList, AddCopiesTextsAndStoresMissingValueAsEmpty) {
  NvListPtr list(nv_list_new());
  std::string name = "amount";
  ASSERT_EQ(nv_list_add(list.get(), name.c_str(), nullptr), NV_OK);
  // Changing the caller's buffer after the call shows that the list stored a copy of the name.
  name[0] = 'X';
  EXPECT_EQ(pairs_of(list.get()), (Pairs{{"amount", ""}}));
  EXPECT_EQ(nv_list_add(list.get(), nullptr, "v"), NV_E_NULL_NAME);
  EXPECT_EQ(nv_list_add(nullptr, "n", "v"), NV_E_NULL_LIST);
}

TEST(NvList, TwentyFirstPairGrowsCapacityKeepingOrder) {
  NvListPtr list(nv_list_new());
  Pairs expected;
  for (int i = 0; i < 21; ++i) {
    const std::string name = "n" + std::to_string(i);
    expected.emplace_back(name, std::to_string(i));
    ASSERT_EQ(nv_list_add(list.get(), name.c_str(), expected.back().second.c_str()), NV_OK);
    // Indexes 0 to 19 fill the first 20 slots, and adding index 20, the twenty-first pair, doubles
    // the capacity to 40.
    EXPECT_EQ(list->capacity, i < 20 ? 20 : 40);
  }
  EXPECT_EQ(pairs_of(list.get()), expected);
  // The slots gained by growing must be marked free as well.
  for (int i = 21; i < 40; ++i) EXPECT_EQ(list->items[i].name, nullptr);
}

TEST(NvList, LookupsCompareNamesExactlyAndFindTheFirst) {
  NvListPtr list = list_of({{"name", "lower"}, {"a", "1"}, {"a", "2"}});
  EXPECT_EQ(get(list.get(), "Name"), "<none>");
  EXPECT_EQ(get(list.get(), "name"), "lower");
  EXPECT_EQ(get(list.get(), "a"), "1");
  EXPECT_EQ(nv_list_has(list.get(), "a"), 1);
  EXPECT_EQ(nv_list_has(list.get(), "A"), 0);
  EXPECT_EQ(nv_list_has(nullptr, "a"), 0);
  EXPECT_EQ(nv_list_has(list.get(), nullptr), 0);
  EXPECT_EQ(nv_list_get(nullptr, "a"), nullptr);
  EXPECT_EQ(nv_list_get(list.get(), nullptr), nullptr);
  // The list has three pairs, so 3 is the first index past the end.
  EXPECT_EQ(nv_list_item(list.get(), 3), nullptr);
  EXPECT_EQ(nv_list_item(list.get(), -1), nullptr);
  EXPECT_STREQ(nv_list_item(list.get(), 2)->value, "2");
}

TEST(NvList, RemoveClosesTheGap) {
  NvListPtr list = list_of({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  EXPECT_EQ(nv_list_remove(list.get(), "b"), NV_OK);
  EXPECT_EQ(pairs_of(list.get()), (Pairs{{"a", "1"}, {"c", "3"}}));
  // The last pair moved down one place, and the slot it left must be free again, not a second
  // reference to the same texts.
  EXPECT_EQ(list->items[2].name, nullptr);
  EXPECT_EQ(nv_list_remove(list.get(), "b"), NV_E_NO_SUCH_NAME);
  EXPECT_EQ(nv_list_remove(list.get(), nullptr), NV_E_NULL_NAME);
  EXPECT_EQ(nv_list_remove(nullptr, "a"), NV_E_NULL_LIST);
  // A list without a slot array is told apart from one that merely lacks the name.
  NvList no_slots{nullptr, 0, 0};
  EXPECT_EQ(nv_list_remove(&no_slots, "a"), NV_E_NO_SLOTS);
}

TEST(NvList, RemoveTakesOnlyTheFirstOfARepeatedName) {
  NvListPtr list = list_of({{"a", "1"}, {"b", "2"}, {"a", "3"}});
  EXPECT_EQ(nv_list_remove(list.get(), "a"), NV_OK);
  EXPECT_EQ(pairs_of(list.get()), (Pairs{{"b", "2"}, {"a", "3"}}));
}

TEST(NvList, CopyIsIndependentAndReplacesTheTarget) {
  NvListPtr source = list_of({{"a", "1"}, {"b", "2"}});
  // The copy reuses the target list and discards its old pairs. release() gives up ownership
  // first, because the returned pointer is what owns the list from then on.
  NvListPtr copy(nv_list_copy(list_of({{"old", "x"}}).release(), source.get()));
  EXPECT_EQ(pairs_of(copy.get()), pairs_of(source.get()));
  nv_list_remove(source.get(), "a");
  EXPECT_EQ(pairs_of(copy.get()), (Pairs{{"a", "1"}, {"b", "2"}}));
  // Copying a list onto itself returns it as it is, so no second owner may be made from the
  // result.
  EXPECT_EQ(nv_list_copy(copy.get(), copy.get()), copy.get());
  EXPECT_EQ(nv_list_copy(nullptr, nullptr), nullptr);
}

TEST(NvList, MergeAppendsOnlyMissingNamesInSourceOrder) {
  NvListPtr target = list_of({{"b", "2"}, {"c", "3"}});
  NvListPtr source = list_of({{"a", "1"}, {"b", "9"}, {"d", "4"}});
  // Held as a plain pointer: it is the target itself, and a second NvListPtr would free it twice.
  NvList* merged = nv_list_merge_missing(target.get(), source.get());
  EXPECT_EQ(merged, target.get());
  EXPECT_EQ(pairs_of(target.get()), (Pairs{{"b", "2"}, {"c", "3"}, {"a", "1"}, {"d", "4"}}));
  EXPECT_EQ(nv_list_merge_missing(target.get(), nullptr), target.get());
  // With a null target the merge creates a new list, which the caller has to free.
  NvListPtr fresh(nv_list_merge_missing(nullptr, source.get()));
  EXPECT_EQ(pairs_of(fresh.get()), pairs_of(source.get()));
}

TEST(NvList, SortOrdersByBytesOfNameThenValue) {
  NvListPtr list = list_of({{"b", "2"}, {"a", "z"}, {"B", "1"}, {"a", "y"}, {"\xe9", "0"}});
  nv_list_sort(list.get());
  // Upper case sorts before lower case, and "\xe9" comes last, so bytes compare as unsigned. As
  // signed values it would come first. The two "a" pairs are ordered by value, y before z.
  EXPECT_EQ(pairs_of(list.get()), (Pairs{{"B", "1"}, {"a", "y"}, {"a", "z"}, {"b", "2"}, {"\xe9", "0"}}));
  NvPair x{const_cast<char*>("k"), const_cast<char*>("1")};
  NvPair y{const_cast<char*>("k"), const_cast<char*>("1")};
  EXPECT_EQ(nv_item_compare(&x, &y), 0);
}

TEST(NvList, MemoryExhaustionLeavesTheListIntact) {
  // Every allocation of add, grow, copy and merge fails in turn; nothing leaks or half-changes.
  NvListPtr full = list_of(Pairs(20, {"k", "v"}));
  // The names were all "k"; writing into the list's own copies makes them "a" to "t". With its 20
  // slots taken, the list has to grow for another pair.
  for (int i = 0; i < 20; ++i) full->items[i].name[0] = static_cast<char>('a' + i);
  const Pairs before = pairs_of(full.get());
  paykit_test::for_each_allocation_failure([&](int) {
    const int result = nv_list_add(full.get(), "new", "value");
    if (result == NV_OK) {
      // The new pair went to the end, so removing it restores the exact contents for the next
      // round.
      nv_list_remove(full.get(), "new");
    } else {
      EXPECT_EQ(result, NV_E_NO_MEMORY);
    }
    EXPECT_EQ(pairs_of(full.get()), before);
  });
  paykit_test::for_each_allocation_failure([&](int) {
    // A failed copy without a target returns null, so there is no partial list to examine.
    NvListPtr copy(nv_list_copy(nullptr, full.get()));
    if (copy) {
      EXPECT_EQ(pairs_of(copy.get()), before);
    }
  });
}

TEST(NvList, FailedMergeTakesBackWhatItAppended) {
  NvListPtr source = list_of({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  std::vector<NvListPtr> targets;
  // One target for each number of allowed allocations, as a merge that succeeds changes its target
  // for good. at() reports it if 16 are not enough.
  for (int i = 0; i < 16; ++i) targets.push_back(list_of({{"b", "0"}}));
  paykit_test::for_each_allocation_failure([&](int allowed) {
    NvList* target = targets.at(static_cast<std::size_t>(allowed)).get();
    if (nv_list_merge_missing(target, source.get()) == nullptr) {
      // If memory runs out after "a" was appended, "a" has to go again. The null result does not
      // mean that the target was freed.
      EXPECT_EQ(pairs_of(target), (Pairs{{"b", "0"}}));
    } else {
      EXPECT_EQ(pairs_of(target), (Pairs{{"b", "0"}, {"a", "1"}, {"c", "3"}}));
    }
  });
}

}  // namespace
}  // namespace paykit
