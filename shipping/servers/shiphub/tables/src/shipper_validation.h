// Checking a shipper row and reporting it in the server log.
#pragma once

#include <cstdint>
#include <span>

#include "shiphub/tables/shipper_table.h"
#include "shiphub/tables/usage_list.h"

namespace shiphub {

inline constexpr int16_t kStatusInvalidCompany = 241;
inline constexpr int16_t kStatusInvalidContact = 242;
inline constexpr int16_t kStatusInvalidPhone = 131;
inline constexpr int16_t kStatusInvalidAbbreviation = 192;
inline constexpr int16_t kStatusDuplicateAbbreviation = 193;

// An abbreviation starts with a letter and holds letters, digits and '_' only.
bool abbreviation_is_valid(const std::string& abbreviation);

// 0, or the first fault: the name and address services' check of the address, a blank company,
// contact or phone, an invalid abbreviation or one another row of the table has too.
[[nodiscard]] int16_t validate_shipper(const ShipperRow& row, std::span<const ShipperRow> table);

// "Shipper Information:" and the row's fields, with the programs that use it.
void log_shipper(const ShipperRow& row, std::span<const ShipperUse> uses);
// The limit and count, then every row.
void log_shipper_table(const ShipperTable& table, std::span<const ShipperUse> uses);

}  // namespace shiphub
