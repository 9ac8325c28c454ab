/*
 * Removes two outdated resources and brings the shippers' hundredweight tables to one row for each
 * service that has a hundredweight class. wanted_rows derives the target rows from the service
 * information, and ups_update_shipper_tables merges each stored table with them, keeping a stored
 * row where the service already has one. A table is written back only if rows were added or
 * dropped, so a second run on the same data writes nothing.
 */
#include "ups_shipper_repair.h"

#include <cstring>
#include <vector>

#include "foundation/server/server_log.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "ups/data/ups_shipper_requests.h"

namespace ups {
namespace {

constexpr size_t kServiceClassAt = 54;
constexpr size_t kServiceMinimumAt = 56;

int16_t word_at(const uint8_t* bytes, size_t offset) {
  int16_t value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

struct CwtRow {
  int16_t service, cwt_class, minimum;
};
// Rows are copied into the resource as raw bytes, so the struct may have no padding.
static_assert(sizeof(CwtRow) == kCwtRowSize);

void remove_old(foundation::ResourceAccess& resources, int16_t id, const char* line) {
  if (!resources.exists(id)) return;
  foundation::srv_log(line, foundation::kLogPlain);
  resources.remove(id);
}

// The rows every shipper's table must hold: the services with a hundredweight class, in order.
std::vector<CwtRow> wanted_rows(const foundation::ServiceInfo& services) {
  std::vector<CwtRow> rows;
  for (const foundation::ServiceEntry& entry : services.entries) {
    // The minimum takes bytes 56 and 57, so an entry shorter than 58 bytes cannot hold both words
    // and is passed over.
    if (entry.bytes.size() < kServiceMinimumAt + 2) continue;
    const int16_t cwt_class = word_at(entry.bytes.data(), kServiceClassAt);
    if (cwt_class == 0) continue;
    rows.push_back({entry.head.id, cwt_class, word_at(entry.bytes.data(), kServiceMinimumAt)});
  }
  return rows;
}

}  // namespace

bool ups_update_shipper_tables(foundation::ResourceAccess& resources, const foundation::ServiceInfo& services) {
  remove_old(resources, kOldCommitmentResource, "  Removing old commitment data...");
  remove_old(resources, kOldCityResource, "  Removing old city data...");

  foundation::ShipperTable table;
  if (!foundation::shp_load_table(resources, kUpsShipperResource, &table)) return true;
  // Records too short to reach cwt_table name no hundredweight table, so there is nothing to
  // repair.
  if (table.record_size < offsetof(foundation::UpsShipperRecord, cwt_table) + 2) return true;
  const std::vector<CwtRow> wanted = wanted_rows(services);
  for (size_t n = 0; n < table.count(); ++n) {
    const int16_t id = word_at(table.record(n), offsetof(foundation::UpsShipperRecord, cwt_table));
    if (id == 0) continue;
    // A missing resource counts as an empty table and so receives all the wanted rows.
    std::vector<uint8_t> old = resources.read(id).value_or(std::vector<uint8_t>{});
    const size_t old_rows = old.size() / kCwtRowSize;
    std::vector<uint8_t> rows;
    // Stored services 1, 2, 3 against wanted 1, 3 differ in count, and the row for 2 is dropped.
    // With equal counts, a wanted service that is not found sets the flag below.
    bool changed = old_rows != wanted.size();
    for (const CwtRow& want : wanted) {
      const uint8_t* kept = nullptr;
      for (size_t r = 0; r < old_rows && kept == nullptr; ++r) {
        if (word_at(old.data() + r * kCwtRowSize, 0) == want.service) kept = old.data() + r * kCwtRowSize;
      }
      uint8_t row[kCwtRowSize];
      if (kept != nullptr) {
        // The stored row is kept whole, so a class or minimum that differs from the service
        // information survives.
        std::memcpy(row, kept, kCwtRowSize);
      } else {
        std::memcpy(row, &want, kCwtRowSize);
        changed = true;
      }
      rows.insert(rows.end(), row, row + kCwtRowSize);
    }
    if (!changed) continue;
    foundation::srv_logf(foundation::kLogPlain, "  Updating Hundredweight information for shipper #%hd...",
                         static_cast<short>(n + 1));
    if (!resources.write(id, rows)) return false;
  }
  return true;
}

}  // namespace ups
