// An item of a shipment's tree: its bytes exactly as stored (the 8-byte header first, so that the
// record offsets of a top item index its bytes directly) and its child items in order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/tm/tm_layout.h"

class TransactionItem;
using TransactionItemPtr = std::unique_ptr<TransactionItem>;

class TransactionItem {
 public:
  // A zero-filled item of the type; length counts the header and is at least 8.
  TransactionItem(int16_t type, uint16_t length);
  // An item holding these bytes (header included); the length field is set to their size.
  explicit TransactionItem(std::span<const uint8_t> bytes);

  int16_t type() const { return header().type; }
  uint16_t length() const { return static_cast<uint16_t>(bytes_.size()); }
  ItemHeader header() const { return load_as<ItemHeader>(bytes_.data()); }
  std::span<uint8_t> bytes() { return bytes_; }
  std::span<const uint8_t> bytes() const { return bytes_; }
  std::vector<TransactionItemPtr>& children() { return children_; }
  const std::vector<TransactionItemPtr>& children() const { return children_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<TransactionItemPtr> children_;
};

struct TransactionFile;

// Without add: the next child of item of the type after cursor (the first when cursor is none; any
// type when type is 0). With add: a new zero-filled child of the type at its program size, added
// after the item's children; none when the type is not in the program's table.
TransactionItem* trn_child(const TransactionFile& file, TransactionItem& item, int16_t type, bool add,
                           const TransactionItem* cursor);
// The program's size of an item type; 0 when the type is not in its table.
uint16_t trn_item_size(const TransactionFile& file, int16_t type);
// A copy of the item with copies of all its descendants.
TransactionItemPtr trn_copy_item(const TransactionItem& item);
void trn_free_children(TransactionItem& item);
