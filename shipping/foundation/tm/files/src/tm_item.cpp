// Items and their children.
#include "foundation/tm/tm_item.h"

#include <algorithm>

#include "foundation/tm/tm_file.h"

// Builds items, each a byte buffer starting with an ItemHeader plus a list of children it owns,
// and searches, copies and clears those trees. Both constructors guarantee room for the header and
// make its length field match the buffer. New children take their size from the file's
// program_types.
TransactionItem::TransactionItem(int16_t type, uint16_t length)
    : bytes_(std::max<size_t>(length, sizeof(ItemHeader)), 0) {
  store_as(bytes_.data(), ItemHeader{type, static_cast<uint16_t>(bytes_.size()), 0});
}

TransactionItem::TransactionItem(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {
  if (bytes_.size() < sizeof(ItemHeader)) bytes_.resize(sizeof(ItemHeader), 0);
  ItemHeader head = header();
  head.length = static_cast<uint16_t>(bytes_.size());
  store_as(bytes_.data(), head);
}

uint16_t trn_item_size(const TransactionFile& file, int16_t type) {
  for (const ItemTypeEntry& entry : file.program_types)
    if (entry.type == type) return entry.size;
  return 0;
}

TransactionItem* trn_child(const TransactionFile& file, TransactionItem& item, int16_t type, bool add,
                           const TransactionItem* cursor) {
  auto& children = item.children();
  if (add) {
    const uint16_t size = trn_item_size(file, type);
    if (size == 0) return nullptr;
    // The child is held by pointer, so pointers to its siblings stay valid as the list grows; the
    // item keeps ownership.
    children.push_back(std::make_unique<TransactionItem>(type, size));
    return children.back().get();
  }
  auto it = children.begin();
  // Passing the previous result as cursor goes on to the next match. A cursor that is not a direct
  // child of this item ends the search with null.
  if (cursor != nullptr) {
    it = std::find_if(children.begin(), children.end(), [&](const TransactionItemPtr& c) { return c.get() == cursor; });
    if (it == children.end()) return nullptr;
    ++it;
  }
  for (; it != children.end(); ++it)
    if (type == 0 || (*it)->type() == type) return it->get();
  return nullptr;
}

// Copies the whole tree by recursion, so the result shares nothing with the source.
TransactionItemPtr trn_copy_item(const TransactionItem& item) {
  auto copy = std::make_unique<TransactionItem>(item.bytes());
  for (const TransactionItemPtr& child : item.children()) copy->children().push_back(trn_copy_item(*child));
  return copy;
}

// Pointers got from trn_child for this item are invalid afterwards.
void trn_free_children(TransactionItem& item) { item.children().clear(); }
