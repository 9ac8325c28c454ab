// Signature texts over a selection of a list's items.
//
// The selection is by dotted prefix: "*" takes every item, "" the items without a prefix (no "."
// in the name, or a "." only as its first character), any other p the items named p + "." + ...
// The signature is the keyed hash of the selected items sorted by name and value and joined as
// "name value" lines separated by single CRs.
#pragma once

#include "kit/nv_list.h"

namespace paykit {

constexpr const char* kAllItemsPrefix = "*";

// Copies of the selected items in list order; null when the list has no items or memory runs out.
NvList* nv_list_prefix_subset(const char* prefix, const NvList* list);

// The text that is hashed: selected, sorted, joined (a heap text; "" for no selected item).
char* nv_list_signature_text(const char* prefix, const NvList* list);

// The signature as a heap text of 24 characters; null when memory runs out.
char* nv_list_signature(const char* prefix, const char* secret, const NvList* list);

}  // namespace paykit
