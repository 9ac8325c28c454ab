// What SHIPHUB keeps for the network while it runs: its resource file and the tables in it.
#pragma once

#include <memory>

#include "shiphub/tables/locked_resources.h"
#include "shiphub/tables/script_index.h"
#include "shiphub/tables/shipper_store.h"
#include "shiphub/tables/system_numbers.h"

namespace shiphub {

struct HubData {
  std::unique_ptr<LockedResources> resources;
  SystemNumbers numbers;
  ShipperStore shippers;
  ScriptIndex scripts;
};

HubData& hub_data();

}  // namespace shiphub
