// The ordered list: nodes carry their item's bytes right after the two links.
#include "foundation/base/ordered_list.h"

#include <cstring>

#include "foundation/base/memory.h"

namespace foundation {

struct ListNode {
  ListNode* next;
  ListNode* previous;
  alignas(std::max_align_t) unsigned char data[1];
};

namespace {

ListNode* new_node(const void* item, size_t size) {
  auto* node = static_cast<ListNode*>(mem_alloc(offsetof(ListNode, data) + size));
  node->next = nullptr;
  node->previous = nullptr;
  if (size > 0) std::memcpy(node->data, item, size);
  return node;
}

void link_before(OrderedList* list, ListNode* node, ListNode* before) {
  node->next = before;
  node->previous = before != nullptr ? before->previous : list->last;
  if (node->previous != nullptr)
    node->previous->next = node;
  else
    list->first = node;
  if (before != nullptr)
    before->previous = node;
  else
    list->last = node;
  ++list->count;
}

ListNode* ordered_position(const OrderedList* list, const void* item) {
  for (ListNode* node = list->first; node != nullptr; node = node->next)
    if (list->compare(item, node->data) != 0) return node;
  return nullptr;
}

}  // namespace

OrderedList* list_create(ListCompare compare) {
  auto* list = static_cast<OrderedList*>(mem_alloc(sizeof(OrderedList)));
  *list = OrderedList{0, nullptr, nullptr, compare};
  return list;
}

void list_destroy(OrderedList* list) {
  if (list == nullptr) return;
  for (ListNode* node = list->first; node != nullptr;) {
    ListNode* next = node->next;
    mem_free(node);
    node = next;
  }
  mem_free(list);
}

void list_insert(OrderedList* list, const void* item, size_t size, int mode) {
  ListNode* node = new_node(item, size);
  ListNode* before = nullptr;
  if (mode == kListFront)
    before = list->first;
  else if (mode == kListOrdered && list->compare != nullptr)
    before = ordered_position(list, node->data);
  link_before(list, node, before);
}

void list_unlink(OrderedList* list, ListNode* node) {
  if (node->previous != nullptr)
    node->previous->next = node->next;
  else
    list->first = node->next;
  if (node->next != nullptr)
    node->next->previous = node->previous;
  else
    list->last = node->previous;
  --list->count;
  mem_free(node);
}

ListNode* list_first(const OrderedList* list) { return list->first; }
ListNode* list_last(const OrderedList* list) { return list->last; }
ListNode* list_next(const ListNode* node) { return node->next; }
void* list_data(ListNode* node) { return node->data; }

}  // namespace foundation
