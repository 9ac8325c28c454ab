// What the PLD and link code reads and changes of a shipper: its UPS record, its PLD flag, and its
// control record (a resource of its own) with the PLD book and page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"

struct TokenList;

namespace ups {

// The request's shipper: found (enabled only when asked) with its position. 0 or the status.
[[nodiscard]] int16_t pld_find_shipper(TokenList* request, const foundation::ShipperTable& table, bool enabled, size_t& index);

foundation::UpsShipperRecord pld_shipper_at(const foundation::ShipperTable& table, size_t index);
void pld_store_shipper(foundation::ShipperTable& table, size_t index, const foundation::UpsShipperRecord& record);

// The shipper number of the shipper's account, as the carrier knows it.
std::string pld_shipper_number(const foundation::UpsShipperRecord& record);

// A NUL-ended text field as a string (at most its width).
std::string pld_field(const char* field, size_t width);
template <size_t N>
std::string pld_field(const char (&field)[N]) {
  return pld_field(field, N);
}

// The control record of the shipper; nothing when its resource is missing or short.
std::optional<foundation::UpsControlRecord> pld_read_control(foundation::ResourceAccess& resources,
                                                            const foundation::UpsShipperRecord& record);
[[nodiscard]] bool pld_write_control(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& record,
                       const foundation::UpsControlRecord& control);

}  // namespace ups
