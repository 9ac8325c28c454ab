// The DHL package list: a walk of the day's packages in key order.
#include "foundation/tables/dhl_package_list.h"

#include <cstring>

#include "foundation/base/package_list.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_records.h"

namespace foundation {

int16_t ship_write_package_list(TransactionFile& file, const char* name) {
  PackageListWriter list;
  if (int16_t status = list.create(name); status != 0) return status;
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(file, tree, position); ok; ok = trn_get_next(file, tree, position)) {
    DhlPackageRecord package{};
    const size_t size = tree->length() < sizeof package ? tree->length() : sizeof package;
    std::memcpy(&package, tree->bytes().data(), size);
    package.destination[sizeof package.destination - 1] = '\0';
    package.airbill[sizeof package.airbill - 1] = '\0';
    const PackageListEntry entry{package.destination, package.airbill, package.bundle_id, package.msn, position,
                                 package.piece_listing != 0};
    if (int16_t status = list.add(entry); status != 0) return status;
  }
  if (file.last_status != 0) return static_cast<int16_t>(file.last_status);
  return list.finish();
}

}  // namespace foundation
