// The network's shipper table (resource 2000): a header of four 16-bit values {layout version
// (2: the international form), capacity, count, last id}, then 258-byte rows: shipper id,
// validation status, the shipper's name-address record (the first 233 bytes of the standard
// address layout) and a 21-byte abbreviation.
//
// Tables of an older version hold 206-byte rows: id 2, status 2, flags 1, company 31, contact 31,
// two address lines of 31, city 21, state 3, postal code 11, phone 21 and the abbreviation 21.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/tables/address_record.h"

namespace shiphub {

inline constexpr int16_t kShipperResource = 2000;
inline constexpr uint16_t kShipperTableVersion = 2;
inline constexpr uint16_t kDefaultShipperCapacity = 100;
inline constexpr size_t kShipperHeaderSize = 8;
inline constexpr size_t kShipperAddressSize = 233;
inline constexpr size_t kAbbreviationSize = 21;
inline constexpr size_t kAbbreviationLength = kAbbreviationSize - 1;
inline constexpr size_t kOldShipperRowSize = 206;

#pragma pack(push, 1)
struct ShipperRow {
  int16_t id;
  int16_t status;
  uint8_t address[kShipperAddressSize];
  char abbreviation[kAbbreviationSize];
};
#pragma pack(pop)
static_assert(sizeof(ShipperRow) == 258);

struct ShipperTable {
  uint16_t version = kShipperTableVersion;
  uint16_t capacity = kDefaultShipperCapacity;
  uint16_t last_id = 0;
  std::vector<ShipperRow> rows;
};

// The row's address as a whole standard record, and the record back into the row.
StandardAddressRecord row_address(const ShipperRow& row);
void set_row_address(ShipperRow* row, const StandardAddressRecord& address);
std::string row_abbreviation(const ShipperRow& row);

std::vector<uint8_t> shipper_table_to_bytes(const ShipperTable& table);
// A table of the current version; nothing for bytes that are none (or of an older version).
std::optional<ShipperTable> shipper_table_from_bytes(std::span<const uint8_t> bytes);
// The version the bytes declare; nothing without a header.
std::optional<uint16_t> shipper_table_version(std::span<const uint8_t> bytes);
// An older table in the current form: each field copied into a cleared standard record of
// country 998, its state, postal code and phone set through the name and address services.
std::optional<ShipperTable> upgrade_old_shipper_table(std::span<const uint8_t> bytes);

}  // namespace shiphub
