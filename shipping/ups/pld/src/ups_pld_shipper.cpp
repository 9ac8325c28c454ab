// The shipper's UPS record and its control record.
#include "ups/pld/ups_pld_shipper.h"

#include <cstring>
#include <vector>

#include "ups/rating/ups_check_digits.h"

namespace ups {

// Moves shipper and control records between raw bytes and structs. Callers work on copies, so a
// change takes effect only once pld_store_shipper or pld_write_control puts it back. The size
// check here covers the copies made later: pld_shipper_at reads a full UpsShipperRecord at index
// and checks neither size nor range itself.
int16_t pld_find_shipper(TokenList* request, const foundation::ShipperTable& table, bool enabled, size_t& index) {
  if (table.record_size < sizeof(foundation::UpsShipperRecord)) return 185;  // no usable table
  return foundation::shp_find_shipper(request, 0, 0, &table, &index, enabled ? 1 : 0);
}

foundation::UpsShipperRecord pld_shipper_at(const foundation::ShipperTable& table, size_t index) {
  foundation::UpsShipperRecord record{};
  std::memcpy(&record, table.records.data() + index * table.record_size, sizeof record);
  return record;
}

void pld_store_shipper(foundation::ShipperTable& table, size_t index, const foundation::UpsShipperRecord& record) {
  std::memcpy(table.record(index), &record, sizeof record);
}

std::string pld_shipper_number(const foundation::UpsShipperRecord& record) {
  return ups_shipper_number(pld_field(record.account));
}

// The limit keeps the read inside a field that is filled without a NUL.
std::string pld_field(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

std::optional<foundation::UpsControlRecord> pld_read_control(foundation::ResourceAccess& resources,
                                                            const foundation::UpsShipperRecord& record) {
  std::optional<std::vector<uint8_t>> bytes = resources.read(record.head.owned_resource);
  // A missing or short resource counts as having no control record.
  if (!bytes || bytes->size() < sizeof(foundation::UpsControlRecord)) return std::nullopt;
  foundation::UpsControlRecord control{};
  std::memcpy(&control, bytes->data(), sizeof control);
  return control;
}

bool pld_write_control(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& record,
                       const foundation::UpsControlRecord& control) {
  // Reads the stored bytes first so that data behind the control record survives the write; a
  // missing or shorter resource is grown with zeros.
  std::optional<std::vector<uint8_t>> bytes = resources.read(record.head.owned_resource);
  std::vector<uint8_t> stored = bytes.value_or(std::vector<uint8_t>());
  if (stored.size() < sizeof control) stored.resize(sizeof control);
  std::memcpy(stored.data(), &control, sizeof control);
  return resources.write(record.head.owned_resource, stored);
}

}  // namespace ups
