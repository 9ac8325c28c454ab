// Item selection by prefix and the signature text.
#include "kit/signature.h"

#include <cstring>

#include "kit/keyed_hash.h"
#include "kit/kit_memory.h"
#include "kit/text_buffer.h"

namespace paykit {
namespace {

bool selected(const char* prefix, const char* name) {
  if (std::strcmp(prefix, kAllItemsPrefix) == 0) return true;
  const char* dot = std::strchr(name, '.');
  if (*prefix == '\0') return dot == nullptr || dot == name;
  const std::size_t length = std::strlen(prefix);
  return std::strncmp(name, prefix, length) == 0 && name[length] == '.';
}

}  // namespace

NvList* nv_list_prefix_subset(const char* prefix, const NvList* list) {
  if (nv_list_count(list) == 0) return nullptr;
  NvListPtr subset(nv_list_new());
  if (!subset) return nullptr;
  for (std::int32_t i = 0; i < list->count; ++i) {
    const NvPair* pair = nv_list_item(list, i);
    if (!selected(prefix == nullptr ? "" : prefix, pair->name)) continue;
    if (nv_list_add(subset.get(), pair->name, pair->value) != NV_OK) return nullptr;
  }
  return subset.release();
}

char* nv_list_signature_text(const char* prefix, const NvList* list) {
  std::size_t capacity = 0;
  char* text = strbuf_append(nullptr, &capacity, "");
  if (text == nullptr || nv_list_count(list) == 0) return text;
  NvListPtr subset(nv_list_prefix_subset(prefix, list));
  if (!subset) {
    kit_free(text);
    return nullptr;
  }
  nv_list_sort(subset.get());
  for (std::int32_t i = 0; i < subset->count; ++i) {
    const NvPair* pair = nv_list_item(subset.get(), i);
    const char* pieces[] = {i > 0 ? "\r" : "", pair->name, " ", pair->value};
    for (const char* piece : pieces) {
      // A failed append has freed the text; appending to null would start a new one.
      text = strbuf_append(text, &capacity, piece);
      if (text == nullptr) return nullptr;
    }
  }
  return text;
}

char* nv_list_signature(const char* prefix, const char* secret, const NvList* list) {
  KitText text(nv_list_signature_text(prefix, list));
  if (!text) return nullptr;
  return keyed_hash(text.get(), secret);
}

}  // namespace paykit
