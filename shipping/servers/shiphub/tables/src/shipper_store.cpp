#include "shiphub/tables/shipper_store.h"

#include <algorithm>

#include "foundation/server/server_log.h"
#include "shipper_validation.h"

namespace shiphub {
namespace {

ShipperUse normal_use(ShipperUse use) {
  if (use.machine.size() >= kUsageMachineSize) use.machine.resize(kUsageMachineSize - 1);
  return use;
}

int16_t apply(const ShipperChange& change, ShipperRow* row) {
  if (change.abbreviation && change.abbreviation->size() > kAbbreviationLength) return kStatusInvalidAbbreviation;
  if (change.address) set_row_address(row, *change.address);
  if (change.abbreviation) {
    std::fill(std::begin(row->abbreviation), std::end(row->abbreviation), '\0');
    std::copy(change.abbreviation->begin(), change.abbreviation->end(), row->abbreviation);
  }
  return 0;
}

}  // namespace

bool ShipperStore::load(foundation::ResourceAccess& resources, std::string* message) {
  std::lock_guard<std::mutex> lock(mutex_);
  resources_ = &resources;
  table_ = ShipperTable{};
  uses_.clear();
  if (std::optional<std::vector<uint8_t>> bytes = resources.read(kShipperResource)) {
    std::optional<uint16_t> version = shipper_table_version(*bytes);
    std::optional<ShipperTable> table;
    if (version && *version < kShipperTableVersion) {
      foundation::srv_log("Changing shipper name/address information to international format...",
                          foundation::kLogPlain);
      table = upgrade_old_shipper_table(*bytes);
      if (table && !resources.write(kShipperResource, shipper_table_to_bytes(*table))) {
        *message = "Unable to save the shipper information.";
        return false;
      }
    } else {
      table = shipper_table_from_bytes(*bytes);
    }
    if (!table) {
      *message = "Error loading Shipper Information.";
      return false;
    }
    table_ = std::move(*table);
  }
  if (std::optional<std::vector<uint8_t>> bytes = resources.read(kUsageResource)) {
    std::optional<std::vector<ShipperUse>> uses = usage_from_bytes(*bytes);
    if (!uses) {
      *message = "Error loading Shipper Information.";
      return false;
    }
    uses_ = std::move(*uses);
  }
  revalidate();
  foundation::srv_log(" ", foundation::kLogPlain);
  log_shipper_table(table_, uses_);
  return true;
}

std::vector<ShipperListing> ShipperStore::list(std::optional<int16_t> id) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<ShipperListing> listing;
  for (const ShipperRow& row : table_.rows) {
    if (id && row.id != *id) continue;
    bool used = std::any_of(uses_.begin(), uses_.end(), [&](const ShipperUse& use) { return use.shipper == row.id; });
    listing.push_back({row, used});
  }
  return listing;
}

ShipperRow* ShipperStore::find(int16_t id) {
  for (ShipperRow& row : table_.rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

void ShipperStore::revalidate() {
  for (ShipperRow& row : table_.rows) row.status = validate_shipper(row, table_.rows);
}

bool ShipperStore::save_table() { return resources_->write(kShipperResource, shipper_table_to_bytes(table_)); }

bool ShipperStore::save_usage() { return resources_->write(kUsageResource, usage_to_bytes(uses_)); }

int16_t ShipperStore::add(const ShipperChange& change, int16_t* id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (table_.rows.size() >= table_.capacity || table_.last_id >= 0x7FFF) return kStatusTableFull;
  const ShipperTable before = table_;
  ShipperRow row = {};
  row.id = static_cast<int16_t>(table_.last_id + 1);
  if (int16_t status = apply(change, &row); status != 0) return status;
  table_.last_id = static_cast<uint16_t>(row.id);
  table_.rows.push_back(row);
  revalidate();
  if (!save_table()) {
    table_ = before;
    return kStatusWriteFailure;
  }
  log_shipper(table_.rows.back(), uses_);
  *id = row.id;
  return 0;
}

int16_t ShipperStore::modify(int16_t id, const ShipperChange& change) {
  std::lock_guard<std::mutex> lock(mutex_);
  ShipperRow* row = find(id);
  if (row == nullptr) return kStatusUnknownShipper;
  const ShipperTable before = table_;
  if (int16_t status = apply(change, row); status != 0) return status;
  revalidate();
  if (!save_table()) {
    table_ = before;
    return kStatusWriteFailure;
  }
  log_shipper(*find(id), uses_);
  return 0;
}

int16_t ShipperStore::remove(int16_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (find(id) == nullptr) return kStatusUnknownShipper;
  if (std::any_of(uses_.begin(), uses_.end(), [&](const ShipperUse& use) { return use.shipper == id; })) {
    return kStatusShipperUsed;
  }
  const ShipperTable before = table_;
  std::erase_if(table_.rows, [&](const ShipperRow& row) { return row.id == id; });
  revalidate();
  if (!save_table()) {
    table_ = before;
    return kStatusWriteFailure;
  }
  return 0;
}

int16_t ShipperStore::lock(const ShipperUse& wanted) {
  const ShipperUse use = normal_use(wanted);
  std::lock_guard<std::mutex> lock(mutex_);
  if (find(use.shipper) == nullptr) return kStatusUnknownShipper;
  for (const ShipperUse& held : uses_) {
    if (same_use(held, use)) return 0;
  }
  uses_.push_back(use);
  if (!save_usage()) {
    uses_.pop_back();
    return kStatusWriteFailure;
  }
  return 0;
}

int16_t ShipperStore::unlock(const ShipperUse& wanted) {
  const ShipperUse use = normal_use(wanted);
  std::lock_guard<std::mutex> lock(mutex_);
  if (find(use.shipper) == nullptr) return kStatusUnknownShipper;
  const std::vector<ShipperUse> before = uses_;
  if (std::erase_if(uses_, [&](const ShipperUse& held) { return same_use(held, use); }) == 0) return 0;
  if (!save_usage()) {
    uses_ = before;
    return kStatusWriteFailure;
  }
  return 0;
}

}  // namespace shiphub
