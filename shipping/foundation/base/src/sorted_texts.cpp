// Packed text lists sorted through the ordered list.
#include "foundation/base/sorted_texts.h"

#include <cstring>

#include "foundation/base/ordered_list.h"

namespace foundation {

// Sorts a packed list, texts laid end to end and closed by an empty one, by passing them through
// an ordered list and writing them back over the same block. The comparators answer 1 or 0, not a
// three-way result, and the direction picks which one the list gets.
int txt_compare_up(const void* a, const void* b) {
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) < 0 ? 1 : 0;
}

int txt_compare_down(const void* a, const void* b) {
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) > 0 ? 1 : 0;
}

char* txt_sorted_list(char* packed, int ascending) {
  if (packed == nullptr) return nullptr;
  OrderedList* list = list_create(ascending != 0 ? txt_compare_up : txt_compare_down);
  for (char* text = packed; *text != '\0'; text += std::strlen(text) + 1)
    list_insert(list, text, std::strlen(text) + 1, kListOrdered);
  // Reordering leaves the total size unchanged, so the closing empty text is not written again.
  char* to = packed;
  for (ListNode* node = list_first(list); node != nullptr; node = list_next(node)) {
    const char* text = static_cast<const char*>(list_data(node));
    size_t size = std::strlen(text) + 1;
    std::memcpy(to, text, size);
    to += size;
  }
  list_destroy(list);
  return packed;
}

}  // namespace foundation
