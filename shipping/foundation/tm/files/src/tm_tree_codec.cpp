// Reading and writing stored records, with the bounds checks that keep a damaged record from
// reaching past its own bytes.
#include "tm_tree_codec.h"

#include <algorithm>

#include "foundation/tm/tm_status.h"

namespace {

// A stored item, grown to the program's size of its type when converting.
TransactionItemPtr make_item(std::span<const uint8_t> stored, TrnConversion convert) {
  // The type is read before any size check here, so both callers first make sure that the stored
  // length covers the item header.
  const int16_t type = load_as<ItemHeader>(stored.data()).type;
  size_t size = stored.size();
  // Taking the larger size means conversion never cuts an item: with an entry of 24 a stored
  // 20-byte item grows to 24, while a 30-byte one stays at 30.
  for (const ItemTypeEntry& entry : convert)
    if (entry.type == type) size = std::max<size_t>(size, entry.size);
  std::vector<uint8_t> bytes(stored.begin(), stored.end());
  bytes.resize(size, 0);
  return std::make_unique<TransactionItem>(bytes);
}

// Depth first, with one write offset shared by the whole recursion. A false return can leave part
// of the record in out.
bool serialise(const TransactionItem& item, uint16_t level, std::span<uint8_t> out, size_t& at) {
  if (item.length() < sizeof(ItemHeader)) return false;
  if (level > 0) {
    if (at + 2 + item.length() > out.size()) return false;
    store_as<uint16_t>(&out[at], level);
    at += 2;
  } else if (at + item.length() > out.size()) {
    return false;
  }
  std::copy(item.bytes().begin(), item.bytes().end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  // The copied length field is replaced by the item's real length, because the parser steps from
  // item to item by it.
  store_as<uint16_t>(&out[at + 2], item.length());
  if (level > 0) store_as<uint32_t>(&out[at + 4], 0);  // a stored child's link means nothing
  at += item.length();
  for (const TransactionItemPtr& child : item.children())
    if (!serialise(*child, static_cast<uint16_t>(level + 1), out, at)) return false;
  return true;
}

}  // namespace

uint16_t trn_parse_record(std::span<const uint8_t> stored, TrnConversion convert, TransactionItemPtr& tree) {
  if (stored.size() < kRecordHeaderLength) return kTrnUnexpectedContent;
  const ItemHeader top = load_as<ItemHeader>(stored.data());
  const size_t total = top.link;
  // The 2 added bytes are the closing level word, which even a record without children has. Stored
  // bytes beyond the total are ignored.
  if (total > stored.size() || top.length < kRecordHeaderLength || top.length + 2u > total)
    return kTrnUnexpectedContent;

  TransactionItemPtr root = make_item(stored.first(top.length), convert);
  std::vector<TransactionItem*> parents{root.get()};  // parents[level - 1] is the parent at a level
  size_t at = top.length;
  for (;;) {
    if (at + 2 > total) return kTrnUnexpectedContent;
    const uint16_t level = load_as<uint16_t>(&stored[at]);
    at += 2;
    if (level == 0) break;
    // A level rises by one at most: a child needs its parent.
    if (level > parents.size()) return kTrnUnexpectedContent;
    if (at + sizeof(ItemHeader) > total) return kTrnUnexpectedContent;
    const uint16_t length = load_as<ItemHeader>(&stored[at]).length;
    if (length < sizeof(ItemHeader) || at + length > total) return kTrnUnexpectedContent;
    TransactionItem* parent = parents[level - 1];
    parent->children().push_back(make_item(stored.subspan(at, length), convert));
    // Levels 1, 2, 3, 1 leave four entries after the level 3 item; the last level 1 cuts them back
    // to the root before adding its own item. The raw pointers stay good when a child vector
    // grows, since only the owning pointers move.
    parents.resize(level);
    parents.push_back(parent->children().back().get());
    at += length;
  }
  if (at != total) return kTrnUnexpectedContent;
  // The caller's tree is replaced only here, so a refused record leaves it as it was.
  tree = std::move(root);
  return kTrnOk;
}

bool trn_serialise_record(const TransactionItem& tree, std::span<uint8_t> out, size_t& length) {
  size_t at = 0;
  if (tree.length() < kRecordHeaderLength || !serialise(tree, 0, out, at) || at + 2 > out.size()) return false;
  store_as<uint16_t>(&out[at], 0);
  at += 2;
  // The total is known only now, so it is written last, over the link value copied from the top
  // item.
  store_as<uint32_t>(&out[4], static_cast<uint32_t>(at));
  length = at;
  return true;
}
