// What the document modules read of a transactions file's packages: the packages of one shipment
// (bundle) in order, the child items of a package by kind, and copies of a package.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_layout.h"

// Called with each package of the shipment and its place in it, from 1; non-zero stops the walk.
using TrnBundleVisit = uint16_t (*)(TransactionItem& package, int16_t position, void* user);

// Visits the packages of the shipment bundle_id in shipment order (along the file's index of
// BUNDLEID when it has one, else in key order after a scan of every shipment), up to and including
// the package whose 16-bit count at count_offset equals its position. 0; the visit's non-zero
// status; 35 when the shipment has no package; 2 when the file is not open; a failed read's status.
[[nodiscard]] uint16_t trn_walk_bundle(TransactionFile& file, int32_t bundle_id, size_t count_offset, TrnBundleVisit visit,
                         void* user);

// The next child of the package of the kind after *item (the first when *item is null): -1 the
// customs details, -2 a commodity line, or the carrier's kinds. 1 with *item set, else 0 with it
// null.
[[nodiscard]] int trn_get_item(const TransactionFile& file, TransactionItem& package, int16_t kind, TransactionItem** item);

// A copy of the package with copies of all its child items.
TransactionItemPtr trn_copy_package(const TransactionItem& package);

// The data of a child item (what follows its 8-byte header) as Data; an item stored shorter than
// that gives zeros for the bytes it lacks.
template <typename Data>
Data trn_item_data(const TransactionItem& item) {
  static_assert(std::is_trivially_copyable_v<Data>);
  Data data{};
  const size_t stored = item.length() > sizeof(ItemHeader) ? item.length() - sizeof(ItemHeader) : 0;
  std::memcpy(&data, item.bytes().data() + sizeof(ItemHeader), stored < sizeof data ? stored : sizeof data);
  return data;
}
