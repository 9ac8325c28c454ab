#include "shiphub/tables/shipper_table.h"

#include <cstring>

#include "byte_fields.h"
#include "foundation/ipc/address_stubs.h"

namespace shiphub {
namespace {

constexpr int16_t kUnitedStates = 998;

// The fields of an old row, by offset and size.
struct OldField {
  size_t offset;
  size_t size;
};
constexpr OldField kOldFlags{4, 1}, kOldCompany{5, 31}, kOldContact{36, 31}, kOldAddress1{67, 31},
    kOldAddress2{98, 31}, kOldCity{129, 21}, kOldState{150, 3}, kOldPostal{153, 11}, kOldPhone{164, 21},
    kOldAbbreviation{185, 21};
static_assert(185 + 21 == kOldShipperRowSize);

std::string old_text(const uint8_t* row, OldField field) { return field_text(row + field.offset, field.size); }

template <size_t N>
void copy_text(char (&field)[N], const std::string& text) {
  set_field_text(reinterpret_cast<uint8_t*>(field), N, text);
}

ShipperRow upgrade_row(const uint8_t* old) {
  ShipperRow row = {};
  row.id = static_cast<int16_t>(get16(old));
  row.status = static_cast<int16_t>(get16(old + 2));
  StandardAddressRecord address = {};
  address.flags = old[kOldFlags.offset] & kAddressResidential;
  address.country_id = kUnitedStates;
  copy_text(address.company, old_text(old, kOldCompany));
  copy_text(address.contact, old_text(old, kOldContact));
  copy_text(address.address1, old_text(old, kOldAddress1));
  copy_text(address.address2, old_text(old, kOldAddress2));
  copy_text(address.city, old_text(old, kOldCity));
  auto* record = reinterpret_cast<AddressRecord*>(&address);
  int16_t first = 0, second = 0;
  // An old value the address rules refuse is left out of the converted row, as before.
  (void)foundation::na_set_stprov(record, old_text(old, kOldState).c_str(), &first, &second);
  (void)foundation::na_set_postal(record, old_text(old, kOldPostal).c_str(), &first, &second);
  (void)foundation::na_set_phone(record, old_text(old, kOldPhone).c_str());
  set_row_address(&row, address);
  copy_text(row.abbreviation, old_text(old, kOldAbbreviation));
  return row;
}

std::optional<ShipperTable> rows_from_bytes(std::span<const uint8_t> bytes, size_t row_size, bool old) {
  if (bytes.size() < kShipperHeaderSize) return std::nullopt;
  ShipperTable table;
  table.capacity = get16(bytes.data() + 2);
  const size_t count = get16(bytes.data() + 4);
  table.last_id = get16(bytes.data() + 6);
  if (bytes.size() < kShipperHeaderSize + count * row_size) return std::nullopt;
  const uint8_t* row = bytes.data() + kShipperHeaderSize;
  for (size_t i = 0; i < count; ++i, row += row_size) {
    if (old) {
      table.rows.push_back(upgrade_row(row));
    } else {
      ShipperRow copy;
      std::memcpy(&copy, row, sizeof copy);
      table.rows.push_back(copy);
    }
  }
  return table;
}

}  // namespace

StandardAddressRecord row_address(const ShipperRow& row) {
  StandardAddressRecord address = {};
  std::memcpy(&address, row.address, kShipperAddressSize);
  return address;
}

void set_row_address(ShipperRow* row, const StandardAddressRecord& address) {
  std::memcpy(row->address, &address, kShipperAddressSize);
  row->address[0] &= kAddressResidential;  // the standard layout, whatever the record said
}

std::string row_abbreviation(const ShipperRow& row) {
  return field_text(reinterpret_cast<const uint8_t*>(row.abbreviation), kAbbreviationSize);
}

std::vector<uint8_t> shipper_table_to_bytes(const ShipperTable& table) {
  std::vector<uint8_t> bytes(kShipperHeaderSize + table.rows.size() * sizeof(ShipperRow), 0);
  put16(bytes.data(), kShipperTableVersion);
  put16(bytes.data() + 2, table.capacity);
  put16(bytes.data() + 4, static_cast<uint16_t>(table.rows.size()));
  put16(bytes.data() + 6, table.last_id);
  if (!table.rows.empty()) {
    std::memcpy(bytes.data() + kShipperHeaderSize, table.rows.data(), table.rows.size() * sizeof(ShipperRow));
  }
  return bytes;
}

std::optional<uint16_t> shipper_table_version(std::span<const uint8_t> bytes) {
  if (bytes.size() < kShipperHeaderSize) return std::nullopt;
  return get16(bytes.data());
}

std::optional<ShipperTable> shipper_table_from_bytes(std::span<const uint8_t> bytes) {
  std::optional<uint16_t> version = shipper_table_version(bytes);
  if (!version || *version < kShipperTableVersion) return std::nullopt;
  return rows_from_bytes(bytes, sizeof(ShipperRow), false);
}

std::optional<ShipperTable> upgrade_old_shipper_table(std::span<const uint8_t> bytes) {
  std::optional<uint16_t> version = shipper_table_version(bytes);
  if (!version || *version >= kShipperTableVersion) return std::nullopt;
  return rows_from_bytes(bytes, kOldShipperRowSize, true);
}

}  // namespace shiphub
