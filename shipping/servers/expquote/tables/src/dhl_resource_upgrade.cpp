/*
 * Brings a resource file up to what this server expects, in two steps told apart by kind. Kind 1
 * has both files at hand: it carries switch states from the old file into the update and adds
 * three ids to the ranges. Kind 2 works on the opened file: it replaces custom rates of an older
 * layout, stores the new version, then completes the shippers' charge tables from the master
 * table. Nothing is returned, so a failed store shows only in the log.
 */
#include "expquote/tables/dhl_resource_upgrade.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "expquote/tables/dhl_server_state.h"
#include "foundation/server/server_log.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"

namespace dhl {
namespace {

constexpr size_t kEntryHead = 103;
// The count is the last word of the head; the service ids follow it.
constexpr size_t kCountAt = 101;

// Gives 0 when the word would run past the end, which callers then read as an end mark or as no
// version. The copy also allows odd addresses.
int16_t word_at(std::span<const uint8_t> bytes, size_t at) {
  int16_t value = 0;
  if (at + 2 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

// Each entry's place and length, up to the end mark or the first entry that runs past the bytes.
template <typename Visit>
size_t walk_entries(std::span<const uint8_t> table, Visit visit) {
  size_t at = 0;
  while (at + kEntryHead <= table.size()) {
    const int16_t id = word_at(table, at);
    if (id == 0) break;
    const int16_t count = word_at(table, at + kCountAt);
    // A count of 2 gives 107 bytes. A negative count is taken as 0, as it would otherwise turn
    // into a huge length.
    const size_t length = kEntryHead + 2 * static_cast<size_t>(std::max<int16_t>(count, 0));
    if (at + length > table.size()) break;
    visit(id, table.subspan(at, length));
    at += length;
  }
  // The result is where the entries end, before the end mark: two entries of 107 bytes give 214.
  return at;
}

// A file without a layout resource counts as version 0, which dhl_upgrade_resource does not
// convert.
int16_t layout_version(foundation::ResourceAccess& file) {
  std::optional<std::vector<uint8_t>> bytes = file.read(kLayoutResource);
  return bytes ? word_at(*bytes, 0) : 0;
}

bool store_layout_version(foundation::ResourceAccess& file) {
  // Only the first word is replaced; whatever else the resource holds is written back as it was.
  std::vector<uint8_t> bytes = file.read(kLayoutResource).value_or(std::vector<uint8_t>(4, 0));
  if (bytes.size() < 2) bytes.resize(2, 0);
  const int16_t version = kLayoutVersion;
  std::memcpy(bytes.data(), &version, 2);
  return file.write(kLayoutResource, bytes);
}

std::string name_of(const foundation::DhlShipperRecord& record) {
  // The length is bounded by the field, since a name may fill it without a closing zero.
  return std::string(record.head.company, strnlen(record.head.company, sizeof record.head.company));
}

// Custom rates of an older layout cannot be read: each such shipper gets an empty header.
bool remove_old_custom_rates(foundation::ResourceAccess& file, foundation::ShipperTable& table) {
  for (size_t n = 0; n < table.count(); ++n) {
    foundation::DhlShipperRecord record{};
    std::memcpy(&record, table.record(n), sizeof record);
    if (!(record.flags & foundation::kDhlCustomRates)) continue;
    foundation::srv_logf(foundation::kLogPlain, "  Removing incompatible custom rates (%s)...", name_of(record).c_str());
    std::vector<uint8_t> header(9, 0);  // loaded flag, series letter, three row resources
    int16_t next = kFirstShipperResource;
    for (size_t slot = 0; slot < 3; ++slot) {
      std::optional<int16_t> id = foundation::res_next_free_id(file, next);
      // Storing an empty resource takes the id at once, so the search for the next slot cannot
      // find it again.
      if (!id || !file.write(*id, std::vector<uint8_t>{})) return false;
      // The three ids stand at bytes 3, 5 and 7; the zeros before them mark the rates as not
      // loaded.
      std::memcpy(header.data() + 3 + 2 * slot, &*id, 2);
      next = static_cast<int16_t>(*id + 1);
    }
    if (record.custom_rates == 0) {
      std::optional<int16_t> id = foundation::res_next_free_id(file, next);
      if (!id) return false;
      record.custom_rates = *id;
      // record is a copy, so the new id has to go back into the table, which is saved once after
      // the loop.
      std::memcpy(table.record(n), &record, sizeof record);
    }
    if (!file.write(record.custom_rates, header)) return false;
  }
  return foundation::shp_save_table(file, table);
}

void add_master_charges(foundation::ResourceAccess& file, const foundation::ShipperTable& table) {
  std::optional<std::vector<uint8_t>> master = file.read(kMasterChargesResource);
  if (!master) return;
  for (size_t n = 0; n < table.count(); ++n) {
    foundation::DhlShipperRecord record{};
    std::memcpy(&record, table.records.data() + n * table.record_size, sizeof record);
    if (record.charge_table == 0) continue;
    // A charge table that cannot be read counts as empty, so the shipper receives the whole master
    // table.
    const std::vector<uint8_t> own = file.read(record.charge_table).value_or(std::vector<uint8_t>{});
    std::vector<int16_t> added;
    std::vector<uint8_t> grown = dhl_add_missing_charges(own, *master, &added);
    // A complete table is not written again, so repeated openings leave it alone.
    if (added.empty()) continue;
    for (int16_t id : added) {
      foundation::srv_logf(foundation::kLogPlain, "  Adding special value %hd (%s)...", id, name_of(record).c_str());
    }
    // A failed write is logged and the loop goes on with the next shipper.
    if (!file.write(record.charge_table, grown)) {
      foundation::srv_log("  Unable to store the special values.", foundation::kLogError);
    }
  }
}

void carry_switch_states(foundation::ResourceAccess* file, foundation::ResourceAccess* update) {
  if (file == nullptr || update == nullptr) return;
  foundation::SwitchTable old_table, new_table;
  if (foundation::swt_load(*file, &old_table) && foundation::swt_load(*update, &new_table)) {
    // The upgrade goes on with the new file's own states when they cannot be carried over.
    (void)foundation::swt_carry_states(old_table, &new_table, *update);
  }
  // Both tables are freed whether or not they were loaded and carried over.
  foundation::swt_free(&old_table);
  foundation::swt_free(&new_table);
}

}  // namespace

std::vector<int16_t> dhl_charge_ids(std::span<const uint8_t> table) {
  std::vector<int16_t> ids;
  walk_entries(table, [&](int16_t id, std::span<const uint8_t>) { ids.push_back(id); });
  return ids;
}

std::vector<uint8_t> dhl_add_missing_charges(std::span<const uint8_t> own, std::span<const uint8_t> master,
                                             std::vector<int16_t>* added) {
  const std::vector<int16_t> have = dhl_charge_ids(own);
  const size_t end = walk_entries(own, [](int16_t, std::span<const uint8_t>) {});
  // The shipper's own entries are kept byte for byte, amounts included, while the old end mark and
  // anything after it are cut off so that new entries can follow directly.
  std::vector<uint8_t> grown(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(end));
  walk_entries(master, [&](int16_t id, std::span<const uint8_t> entry) {
    // If the shipper has ids 1 and 2 and the master table 1, 2 and 3, only 3 is copied and
    // reported.
    if (std::find(have.begin(), have.end(), id) != have.end()) return;
    grown.insert(grown.end(), entry.begin(), entry.end());
    added->push_back(id);
  });
  // Two zero bytes are the id 0 that ends the table.
  grown.push_back(0);
  grown.push_back(0);
  return grown;
}

void dhl_upgrade_resource(int kind, std::vector<foundation::ResourceIdRange>* ranges, foundation::ResourceAccess* file,
                          foundation::ResourceAccess* update) {
  if (kind == 1) {
    carry_switch_states(file, update);
    if (ranges != nullptr) {
      for (int16_t id : {kShipperResource, kLayoutResource, kHolidayResource}) ranges->push_back({id, id});
    }
    return;
  }
  if (kind != 2 || file == nullptr) return;
  foundation::ShipperTable table;
  const bool have_shippers = foundation::shp_load_table(*file, kShipperResource, &table) &&
                             table.record_size >= sizeof(foundation::DhlShipperRecord);
  const int16_t version = layout_version(*file);
  if (version >= 1 && version < kLayoutVersion) {
    // The version is stored only after the rates were converted. When that fails the old version
    // stays, and the conversion is tried again at the next opening.
    if ((have_shippers && !remove_old_custom_rates(*file, table)) || !store_layout_version(*file)) {
      foundation::srv_log("  Unable to store the upgraded resource file.", foundation::kLogError);
    }
  }
  // Runs whatever the version, so a charge new in the master table reaches the shippers without a
  // layout change.
  if (have_shippers) add_master_charges(*file, table);
}

}  // namespace dhl
