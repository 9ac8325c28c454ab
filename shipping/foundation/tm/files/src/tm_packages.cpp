// The packages of a shipment, a package's items and copies of a package.
#include "foundation/tm/tm_packages.h"

#include <vector>

#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"

namespace {

constexpr int16_t kFieldBundleId = 304;

int32_t bundle_of(const TransactionItem& package) {
  return package.length() >= sizeof(RecordHeader) ? load_as<RecordHeader>(package.bytes().data()).bundle_id : 0;
}

// The package's count at offset; 0 (never the end) when the record is too short to hold it.
int16_t count_at(const TransactionItem& package, size_t offset) {
  if (offset + sizeof(int16_t) > package.length()) return 0;
  return load_as<int16_t>(package.bytes().data() + offset);
}

// The shipment's packages along the BUNDLEID index.
bool collect_by_index(TransactionFile& file, int32_t bundle_id, std::vector<TransactionItemPtr>& packages) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_index_find(file, kFieldBundleId, &bundle_id, tree, position); ok;
       ok = trn_index_next(file, kFieldBundleId, &bundle_id, tree, position))
    packages.push_back(std::move(tree));
  return file.last_status == kTrnOk || file.last_status == kTrnUnknownPackage;
}

// The shipment's packages from a walk over every shipment in key order.
bool collect_by_scan(TransactionFile& file, int32_t bundle_id, std::vector<TransactionItemPtr>& packages) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(file, tree, position); ok; ok = trn_get_next(file, tree, position))
    if (bundle_of(*tree) == bundle_id) packages.push_back(std::move(tree));
  return file.last_status == kTrnOk;
}

}  // namespace

uint16_t trn_walk_bundle(TransactionFile& file, int32_t bundle_id, size_t count_offset, TrnBundleVisit visit,
                         void* user) {
  if (!file.is_open()) return kTrnUnexpectedContent;
  std::vector<TransactionItemPtr> packages;
  const bool read = trn_has_index(file, kFieldBundleId) ? collect_by_index(file, bundle_id, packages)
                                                        : collect_by_scan(file, bundle_id, packages);
  if (!read) return file.last_status;
  if (packages.empty()) return kTrnUnknownPackage;
  int16_t position = 0;
  for (TransactionItemPtr& package : packages) {
    ++position;
    if (uint16_t status = visit(*package, position, user); status != 0) return status;
    if (count_at(*package, count_offset) == position) break;
  }
  return kTrnOk;
}

int trn_get_item(const TransactionFile& file, TransactionItem& package, int16_t kind, TransactionItem** item) {
  // Kind 0 would take any child: never what a document asks for.
  *item = kind != 0 ? trn_child(file, package, kind, false, *item) : nullptr;
  return *item != nullptr ? 1 : 0;
}

TransactionItemPtr trn_copy_package(const TransactionItem& package) { return trn_copy_item(package); }
