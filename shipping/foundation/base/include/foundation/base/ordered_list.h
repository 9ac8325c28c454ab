// A doubly linked list of copied items that can keep them in the order of a compare function.
//
// The compare function takes (new item, listed item) and returns non-zero when the new item
// belongs before the listed one; with a strict compare, equal items keep their insertion order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

using ListCompare = int (*)(const void* new_item, const void* listed_item);

struct ListNode;

struct OrderedList {
  uint32_t count;
  ListNode* first;
  ListNode* last;
  ListCompare compare;
};

enum ListInsertMode : int { kListFront = 0, kListOrdered = 1, kListEnd = 2 };

OrderedList* list_create(ListCompare compare);
// Frees all nodes and the header.
void list_destroy(OrderedList* list);
// Copies size bytes of item into a new node: at the front, in order, or at the end (any other
// mode).
void list_insert(OrderedList* list, const void* item, size_t size, int mode);
// Takes the node out and frees it.
void list_unlink(OrderedList* list, ListNode* node);
ListNode* list_first(const OrderedList* list);
ListNode* list_last(const OrderedList* list);
ListNode* list_next(const ListNode* node);
void* list_data(ListNode* node);

}  // namespace foundation
