// Name/value list: insertion-ordered pairs in a slot array that grows 20 slots at a time.
#include "kit/nv_list.h"

#include <algorithm>
#include <cstring>

#include "kit/kit_memory.h"

namespace paykit {
namespace {

// Keeps pairs of strings in insertion order, with the list owning a copy of every name and value.
// Slots below count hold two non-null strings and those from count up to capacity hold nulls;
// adding, removing and merging all restore this, and the other functions rely on it. Names may
// repeat, and a search finds the first. Allocation goes through the kit's own functions, so
// strings and lists handed out must be released through them too.
int compare_bytes(const char* a, const char* b) {
  const int order = std::strcmp(a, b);  // strcmp compares as unsigned char
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// A null list or name counts as not found, which lets nv_list_get and nv_list_has accept either.
std::int32_t find_index(const NvList* list, const char* name) {
  if (list == nullptr || name == nullptr || list->items == nullptr) return -1;
  for (std::int32_t i = 0; i < list->count; ++i) {
    if (std::strcmp(list->items[i].name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

NvList* nv_list_new() {
  auto* list = static_cast<NvList*>(kit_malloc(sizeof(NvList)));
  if (list == nullptr) return nullptr;
  list->items = static_cast<NvPair*>(kit_malloc(sizeof(NvPair) * kNvListGrowth));
  if (list->items == nullptr) {
    kit_free(list);
    return nullptr;
  }
  std::fill_n(list->items, kNvListGrowth, NvPair{nullptr, nullptr});
  list->capacity = kNvListGrowth;
  list->count = 0;
  return list;
}

void nv_list_free(NvList* list) {
  if (list == nullptr) return;
  if (list->items != nullptr) {
    for (std::int32_t i = 0; i < list->count; ++i) {
      kit_free(list->items[i].name);
      kit_free(list->items[i].value);
    }
    kit_free(list->items);
  }
  kit_free(list);
}

std::int32_t nv_list_count(const NvList* list) { return list == nullptr ? 0 : list->count; }

// Adds slots and leaves the pairs alone: a list full at 20 goes to 40. The old array is replaced
// in the list after kit_realloc succeeds, since a failed realloc leaves it valid and still owned
// by the list.
int nv_list_grow(NvList* list) {
  if (list == nullptr) return NV_E_NULL_LIST;
  const std::int32_t capacity = list->capacity + kNvListGrowth;
  auto* items = static_cast<NvPair*>(kit_realloc(list->items, sizeof(NvPair) * capacity));
  if (items == nullptr) return NV_E_NO_MEMORY;
  std::fill(items + list->capacity, items + capacity, NvPair{nullptr, nullptr});
  list->items = items;
  list->capacity = capacity;
  return NV_OK;
}

// A null value is stored as an empty string, so readers need no null check. On failure the pairs
// are unchanged, though the slot array may have grown.
int nv_list_add(NvList* list, const char* name, const char* value) {
  if (list == nullptr) return NV_E_NULL_LIST;
  if (name == nullptr) return NV_E_NULL_NAME;
  if (list->count >= list->capacity) {
    const int grown = nv_list_grow(list);
    if (grown != NV_OK) return grown;
  }
  char* name_copy = kit_strdup(name);
  char* value_copy = kit_strdup(value == nullptr ? "" : value);
  // One copy may have succeeded while the other failed, so both are released; freeing null does
  // nothing.
  if (name_copy == nullptr || value_copy == nullptr) {
    kit_free(name_copy);
    kit_free(value_copy);
    return NV_E_NO_MEMORY;
  }
  list->items[list->count++] = NvPair{name_copy, value_copy};
  return NV_OK;
}

// Returns a copy that the caller releases with kit_free. Null can mean a missing name or lack of
// memory.
char* nv_list_get(const NvList* list, const char* name) {
  const std::int32_t at = find_index(list, name);
  return at < 0 ? nullptr : kit_strdup(list->items[at].value);
}

// The pointer leads into the slot array, so it must not be used after a call that adds to, removes
// from, sorts or frees the list.
const NvPair* nv_list_item(const NvList* list, std::int32_t index) {
  if (list == nullptr || index < 0 || index >= list->count) return nullptr;
  return &list->items[index];
}

int nv_list_has(const NvList* list, const char* name) { return find_index(list, name) >= 0 ? 1 : 0; }

// Removes the first match alone; to clear a repeated name, call it until it stops returning NV_OK.
int nv_list_remove(NvList* list, const char* name) {
  if (list == nullptr) return NV_E_NULL_LIST;
  if (name == nullptr) return NV_E_NULL_NAME;
  if (list->items == nullptr) return NV_E_NO_SLOTS;
  const std::int32_t at = find_index(list, name);
  if (at < 0) return NV_E_NO_SUCH_NAME;
  kit_free(list->items[at].name);
  kit_free(list->items[at].value);
  // Later pairs move down one slot and keep their order. Removing A from A, B, C leaves B, C, C
  // for a moment, so the last slot is cleared below or C's strings would have two owners.
  std::copy(list->items + at + 1, list->items + list->count, list->items + at);
  --list->count;
  list->items[list->count] = NvPair{nullptr, nullptr};
  return NV_OK;
}

// Frees target before copying, so the caller must use the returned pointer in its place, even when
// that is null after a failure.
NvList* nv_list_copy(NvList* target, const NvList* source) {
  if (target == source) return target;
  nv_list_free(target);
  if (source == nullptr) return nullptr;
  NvListPtr copy(nv_list_new());
  if (!copy) return nullptr;
  for (std::int32_t i = 0; i < source->count; ++i) {
    if (nv_list_add(copy.get(), source->items[i].name, source->items[i].value) != NV_OK) return nullptr;
  }
  return copy.release();
}

// Existing names keep their values, and names added on the way count as existing: A=1 merged with
// A=9, B=2, B=3 gives A=1, B=2. A null target gets a new list, while a null source returns target
// as it is.
NvList* nv_list_merge_missing(NvList* target, const NvList* source) {
  if (source == nullptr) return target;
  NvListPtr created;
  if (target == nullptr) {
    created.reset(nv_list_new());
    if (!created) return nullptr;
    target = created.get();
  }
  const std::int32_t original = target->count;
  for (std::int32_t i = 0; i < source->count; ++i) {
    const NvPair& pair = source->items[i];
    if (nv_list_has(target, pair.name)) continue;
    if (nv_list_add(target, pair.name, pair.value) != NV_OK) {
      // Out of memory: take back what was appended, so the caller's list is as it was.
      while (target->count > original) {
        --target->count;
        kit_free(target->items[target->count].name);
        kit_free(target->items[target->count].value);
        target->items[target->count] = NvPair{nullptr, nullptr};
      }
      return nullptr;
    }
  }
  // Gives up ownership of a newly made list so that it outlives this call; with a caller's own
  // target there is nothing to release.
  created.release();
  return target;
}

// Orders by name and then by value, byte by byte, so "B" comes before "a".
int nv_item_compare(const NvPair* a, const NvPair* b) {
  const int by_name = compare_bytes(a->name, b->name);
  return by_name != 0 ? by_name : compare_bytes(a->value, b->value);
}

// Sorts in place by moving the string pointers and returns the same list, not a copy.
NvList* nv_list_sort(NvList* list) {
  if (list == nullptr || list->count < 2) return list;
  std::stable_sort(list->items, list->items + list->count,
                   [](const NvPair& a, const NvPair& b) { return nv_item_compare(&a, &b) < 0; });
  return list;
}

}  // namespace paykit
