// The shipper table and the usage list as SHIPHUB keeps them: loaded at start (an older table
// upgraded, every row checked and reported), changed under one lock, each change saved before
// it is answered.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "shiphub/tables/hub_status.h"
#include "shiphub/tables/shipper_table.h"
#include "shiphub/tables/usage_list.h"

namespace shiphub {

struct ShipperListing {
  ShipperRow row;
  bool in_use;
};

// What a change gives the shipper: nothing leaves a field as it is.
struct ShipperChange {
  std::optional<StandardAddressRecord> address;
  std::optional<std::string> abbreviation;
};

class ShipperStore {
 public:
  // false with the reason in *message when the tables cannot be read or the upgrade not saved.
  [[nodiscard]] bool load(foundation::ResourceAccess& resources, std::string* message);

  // Every row, or the row of id (none when it has no row).
  std::vector<ShipperListing> list(std::optional<int16_t> id);
  // 0 and the new row's id, 149 at capacity, 192 for an abbreviation too long, 50.
  [[nodiscard]] int16_t add(const ShipperChange& change, int16_t* id);
  // 0, 148, 192 or 50.
  [[nodiscard]] int16_t modify(int16_t id, const ShipperChange& change);
  // 0, 148, 187 while a program uses it, 50.
  [[nodiscard]] int16_t remove(int16_t id);
  // The use of a shipper by a program on a machine: 0, 148 or 50. Locking twice or unlocking
  // what is not locked changes nothing.
  [[nodiscard]] int16_t lock(const ShipperUse& use);
  [[nodiscard]] int16_t unlock(const ShipperUse& use);

 private:
  ShipperRow* find(int16_t id);
  // Checks every row again (a change may make another row's abbreviation a duplicate).
  void revalidate();
  [[nodiscard]] bool save_table();
  [[nodiscard]] bool save_usage();

  std::mutex mutex_;
  foundation::ResourceAccess* resources_ = nullptr;
  ShipperTable table_;
  std::vector<ShipperUse> uses_;
};

}  // namespace shiphub
