// Stored records and item trees. A stored record is its top item, then each descendant depth first
// after its 16-bit level (1 for a child of the top item), then a 16-bit 0; the top item's link field
// holds the total length. Every length and level read from a record is checked before it is used.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/tm/tm_item.h"

// Sizes to convert items to on reading: each item of a type in the table grows to its size, its
// stored bytes kept and the tail zero. Empty: no conversion.
using TrnConversion = std::span<const ItemTypeEntry>;

// The tree of a stored record; kTrnOk or kTrnUnexpectedContent for a record whose lengths or levels
// do not hold together.
[[nodiscard]] uint16_t trn_parse_record(std::span<const uint8_t> stored, TrnConversion convert, TransactionItemPtr& tree);

// Writes the record of tree into out (capacity bytes) and its total length; false when it does not
// fit or an item is shorter than its header.
[[nodiscard]] bool trn_serialise_record(const TransactionItem& tree, std::span<uint8_t> out, size_t& length);
