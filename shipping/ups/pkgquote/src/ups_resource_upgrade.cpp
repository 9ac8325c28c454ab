/*
 * Rewrites the shipper table and the control records of an opened resource file to their present
 * sizes, and names the resources that an update may not replace. ups_upgrade_resource is the entry
 * and, for kind 2, runs both repairs in turn. Each repair leaves data alone that is already large
 * enough, so it can run at every opening.
 */
#include "ups_resource_upgrade.h"

#include <cstring>

#include "foundation/server/server_log.h"
#include "foundation/tables/shipper_table.h"
#include "ups/data/ups_shipper_requests.h"

namespace ups {
namespace {

// In a 381-byte record the chart table id stood where the widened record keeps its GroundSaver
// discount; it moves to its own place, 385.
constexpr size_t kOldChartTableAt = 379;
constexpr size_t kChartTableAt = 385;

int16_t word_at(const uint8_t* record, size_t offset) {
  int16_t value;
  // Copied with memcpy because a field inside a byte record need not be aligned for int16_t.
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

}  // namespace

bool ups_widen_shipper_records(foundation::ResourceAccess& resources) {
  foundation::ShipperTable table;
  // A file without the table has nothing to widen, which counts as success.
  if (!foundation::shp_load_table(resources, kUpsShipperResource, &table)) return true;
  if (table.record_size >= kShipperRecordSize) return true;
  foundation::srv_log("  Expanding shipper information...", foundation::kLogPlain);
  const size_t count = table.count();
  const uint16_t old_size = table.record_size;
  // Zero-filled, so the bytes past old_size in each record read as 0.
  std::vector<uint8_t> widened(count * kShipperRecordSize, 0);
  for (size_t n = 0; n < count; ++n) {
    uint8_t* to = widened.data() + n * kShipperRecordSize;
    std::memcpy(to, table.record(n), old_size);
    if (old_size == kShipperRecordSize381) {
      // Bytes 379 and 380 go to 385 and 386 first; then the six bytes 379 to 384 are cleared, so
      // that the old id is not read as a discount.
      std::memcpy(to + kChartTableAt, to + kOldChartTableAt, 2);
      std::memset(to + kOldChartTableAt, 0, kChartTableAt - kOldChartTableAt);
    }
  }
  table.records = std::move(widened);
  table.record_size = kShipperRecordSize;
  return foundation::shp_save_table(resources, table);
}

bool ups_grow_control_records(foundation::ResourceAccess& resources) {
  foundation::ShipperTable table;
  if (!foundation::shp_load_table(resources, kUpsShipperResource, &table)) return true;
  if (table.record_size < sizeof(foundation::ShipperHead)) return true;
  bool announced = false;
  for (size_t n = 0; n < table.count(); ++n) {
    const int16_t id = word_at(table.record(n), offsetof(foundation::ShipperHead, owned_resource));
    // A shipper with id 0 here owns no control record.
    if (id == 0) continue;
    std::optional<std::vector<uint8_t>> control = resources.read(id);
    if (!control || control->size() >= kUpsControlSize) continue;
    if (!announced) foundation::srv_log("  Expanding control information...", foundation::kLogPlain);
    announced = true;
    control->resize(kUpsControlSize, 0);
    // Stops at the first failed write; records grown before it stay grown.
    if (!resources.write(id, *control)) return false;
  }
  return true;
}

void ups_upgrade_resource(int kind, std::vector<foundation::ResourceIdRange>* ranges, foundation::ResourceAccess* file,
                          foundation::ResourceAccess*) {
  if (kind == 1) {
    if (ranges != nullptr) {
      ranges->push_back({kUpsShipperResource, kUpsShipperResource});
      ranges->push_back({kUpsHolidayResource, kUpsHolidayResource});
      ranges->push_back({foundation::kOriginResource, foundation::kOriginResource});
    }
    return;
  }
  if (kind != 2 || file == nullptr) return;
  // Failures are only logged, and a failed widening does not keep the control records from being
  // grown.
  if (!ups_widen_shipper_records(*file)) {
    foundation::srv_log("  Unable to store the widened shipper information.", foundation::kLogError);
  }
  if (!ups_grow_control_records(*file)) {
    foundation::srv_log("  Unable to store the grown control information.", foundation::kLogError);
  }
}

}  // namespace ups
