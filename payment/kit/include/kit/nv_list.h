// The growable array of name/value text pairs behind every message block.
//
// Plain C-style code: results are 0 or a negative number, or a pointer that is null on failure,
// and every text handed back is the caller's to free with kit_free. Pairs keep insertion order;
// names compare exactly, byte for byte, case included. The list itself allows repeated names
// (lookups find the first); the message block keeps names unique where it adds items.
#pragma once

#include <cstdint>
#include <memory>

namespace paykit {

constexpr int NV_OK = 0;
constexpr int NV_E_NO_MEMORY = -370;
constexpr int NV_E_NULL_NAME = -410;
constexpr int NV_E_NULL_LIST = -411;
constexpr int NV_E_NO_SLOTS = -412;
constexpr int NV_E_NO_SUCH_NAME = -413;

// Slots are added this many at a time.
constexpr std::int32_t kNvListGrowth = 20;

struct NvPair {
  char* name;   // owned; null only in an empty slot
  char* value;  // owned; never null in a used slot ("" for a missing value)
};

struct NvList {
  NvPair* items;          // slots at and beyond count are empty (both texts null)
  std::int32_t capacity;  // 20, 40, 60, ...
  std::int32_t count;
};

NvList* nv_list_new();
void nv_list_free(NvList* list);
std::int32_t nv_list_count(const NvList* list);
int nv_list_add(NvList* list, const char* name, const char* value);
[[nodiscard]] int nv_list_grow(NvList* list);
char* nv_list_get(const NvList* list, const char* name);
const NvPair* nv_list_item(const NvList* list, std::int32_t index);
int nv_list_has(const NvList* list, const char* name);
int nv_list_remove(NvList* list, const char* name);
NvList* nv_list_copy(NvList* target, const NvList* source);
// Null when memory runs out; the target (when given) is then left as it was and still the caller's.
NvList* nv_list_merge_missing(NvList* target, const NvList* source);
NvList* nv_list_sort(NvList* list);
int nv_item_compare(const NvPair* a, const NvPair* b);

struct NvListFree {
  void operator()(NvList* list) const { nv_list_free(list); }
};

// Owner of a list returned by the functions above.
using NvListPtr = std::unique_ptr<NvList, NvListFree>;

}  // namespace paykit
