// The ordered list: the three insert modes, stable order of equal items, and unlinking at
// either end and inside.
#include "foundation/base/ordered_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace foundation {
namespace {

// Checks a linked list that stores copies of its items and takes them at the front, at the end or
// in comparator order. Each test builds a list, reads it from first to last into key and serial
// pairs, and compares the whole sequence. The serial tells items with equal keys apart, which is
// what makes stable ordering visible.
struct Entry {
  int key;
  int serial;
};

// Answers 1 only when the new item is strictly smaller, so that it goes in before the listed one.
// Equal keys give 0 and the new item lands behind them; answering 1 there would reverse their
// order.
int by_key(const void* new_item, const void* listed) {
  return static_cast<const Entry*>(new_item)->key < static_cast<const Entry*>(listed)->key ? 1 : 0;
}

std::vector<std::pair<int, int>> contents(OrderedList* list) {
  std::vector<std::pair<int, int>> out;
  for (ListNode* node = list_first(list); node != nullptr; node = list_next(node)) {
    auto* entry = static_cast<Entry*>(list_data(node));
    out.emplace_back(entry->key, entry->serial);
  }
  return out;
}

TEST(OrderedList, InsertModes) {
  OrderedList* list = list_create(by_key);
  EXPECT_EQ(list_first(list), nullptr);
  EXPECT_EQ(list_last(list), nullptr);
  Entry items[] = {{5, 0}, {1, 1}, {9, 2}};
  list_insert(list, &items[0], sizeof(Entry), kListOrdered);
  // Key 1 would sort before 5, but this mode ignores the comparator and puts it last.
  list_insert(list, &items[1], sizeof(Entry), kListEnd);
  list_insert(list, &items[2], sizeof(Entry), kListFront);
  EXPECT_EQ(contents(list), (std::vector<std::pair<int, int>>{{9, 2}, {5, 0}, {1, 1}}));
  EXPECT_EQ(list->count, 3u);
  items[0].key = 77;  // the list holds copies
  EXPECT_EQ(static_cast<Entry*>(list_data(list_first(list)))->key, 9);
  list_destroy(list);
}

TEST(OrderedList, EqualItemsKeepTheirInsertionOrder) {
  OrderedList* list = list_create(by_key);
  const int keys[] = {3, 1, 3, 2, 1, 3};
  for (int i = 0; i < 6; ++i) {
    Entry entry{keys[i], i};
    list_insert(list, &entry, sizeof entry, kListOrdered);
  }
  // The three entries with key 3 keep their serials in rising order, 0, 2, 5, as do the two with
  // key 1.
  EXPECT_EQ(contents(list), (std::vector<std::pair<int, int>>{{1, 1}, {1, 4}, {2, 3}, {3, 0}, {3, 2}, {3, 5}}));
  list_destroy(list);
}

TEST(OrderedList, UnlinkFirstLastAndInner) {
  OrderedList* list = list_create(by_key);
  for (int i = 0; i < 5; ++i) {
    Entry entry{i, i};
    list_insert(list, &entry, sizeof entry, kListEnd);
  }
  // Two steps from the first node reach key 2, an inner node. Removing both ends as well takes 0
  // and 4, leaving 1 and 3.
  list_unlink(list, list_next(list_next(list_first(list))));
  list_unlink(list, list_first(list));
  list_unlink(list, list_last(list));
  EXPECT_EQ(contents(list), (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}}));
  EXPECT_EQ(list->count, 2u);
  EXPECT_EQ(static_cast<Entry*>(list_data(list_last(list)))->key, 3);
  list_unlink(list, list_first(list));
  list_unlink(list, list_first(list));
  EXPECT_EQ(list_first(list), nullptr);
  EXPECT_EQ(list_last(list), nullptr);
  EXPECT_EQ(list->count, 0u);
  Entry again{8, 8};
  // An insert into an emptied list must set both ends again, so first and last are the same node.
  list_insert(list, &again, sizeof again, kListOrdered);
  EXPECT_EQ(list_first(list), list_last(list));
  list_destroy(list);
}

}  // namespace
}  // namespace foundation
