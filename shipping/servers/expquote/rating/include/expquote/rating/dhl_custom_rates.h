// A shipper's own DHL rates, loaded from the carrier's rate files: the rate rows, the directory of
// destination stations and the special rates, kept as three resources behind a 9-byte header
// (16-bit loaded flag, series letter, the three resource ids), and the rate they give a shipment.
//
// Stored rows (numbers 32-bit little-endian, texts NUL-padded):
//   rate row, 240 bytes: name (code of up to 5, class letter, zone letter) [8], minimum charge,
//     20 weight breaks in pounds (0 ends them), 20 rates per pound, the rate per pound above the
//     last break, the check value 100, two texts [26 each], two values; amounts in cents;
//   directory row, 27 bytes: station code [4], the rate codes of the series Z, A and L [6 each],
//     their zone letters [1 each], two zero bytes;
//   special-rate row, 12 bytes: station code [4], class letter, "P" or blank, rate code [6].
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace dhl {

inline constexpr size_t kRateRowSize = 240;
inline constexpr size_t kDirectoryRowSize = 27;
inline constexpr size_t kSpecialRateRowSize = 12;
inline constexpr size_t kCustomHeaderSize = 9;
inline constexpr size_t kWeightBreaks = 20;
inline constexpr int32_t kRateCheckValue = 100;
inline constexpr char kSeriesLetters[] = "ZAL";

struct CustomRateRow {
  std::string name;  // rate code, class letter, zone letter
  int32_t minimum = 0;
  std::array<int32_t, kWeightBreaks> breaks{};
  std::array<int32_t, kWeightBreaks> rates{};
  int32_t above = 0;
  int32_t check = kRateCheckValue;
  std::array<std::string, 2> texts;
  std::array<int32_t, 2> values{};
};

struct DirectoryRow {
  std::string station;
  std::array<std::string, 3> rate_codes;  // by series Z, A, L; "" where the series does not serve it
  std::array<char, 3> zones{};
};

struct SpecialRateRow {
  std::string station;
  char class_letter = 0;
  char mark = ' ';  // "P" or blank, kept as the carrier's file gives it
  std::string rate_code;
};

struct CustomRates {
  char series = 0;  // Z, A or L
  std::vector<CustomRateRow> rates;
  std::vector<DirectoryRow> directory;
  std::vector<SpecialRateRow> specials;
};

// The rows as stored, and back; nothing when the bytes are not whole rows.
std::vector<uint8_t> dhl_rate_rows_bytes(const std::vector<CustomRateRow>& rows);
std::vector<uint8_t> dhl_directory_bytes(const std::vector<DirectoryRow>& rows);
std::vector<uint8_t> dhl_special_rates_bytes(const std::vector<SpecialRateRow>& rows);
std::optional<std::vector<CustomRateRow>> dhl_parse_rate_rows(std::span<const uint8_t> bytes);
std::optional<std::vector<DirectoryRow>> dhl_parse_directory(std::span<const uint8_t> bytes);
std::optional<std::vector<SpecialRateRow>> dhl_parse_special_rates(std::span<const uint8_t> bytes);

// The shipper's loaded rates behind the header resource; nothing when none are loaded.
std::optional<CustomRates> dhl_read_custom_rates(foundation::ResourceAccess& resources, int16_t header_id);
// Stores the rates behind the header (a header id of 0 gets a free one, as do its rows): false
// when a resource could not be written.
[[nodiscard]] bool dhl_write_custom_rates(foundation::ResourceAccess& resources, int16_t* header_id,
                                          const CustomRates& rates);

// The charge of a row for the weight in whole pounds: the minimum, then each pound at the rate
// of the break it falls under, and the pounds above the last break at the rate above it.
int64_t dhl_custom_row_charge(const CustomRateRow& row, int32_t pounds);

struct CustomRate {
  int32_t cents = 0;
  char zone = 0;
};

// The rate of a shipment of the class (X, D or W) to the destination station: the directory row
// of the station gives the series' rate code and zone letter, a special rate of the station and
// class replaces the code, and the rate row "<code><class><zone>" gives the charge. Nothing when
// a step finds no row.
std::optional<CustomRate> dhl_custom_rate(const CustomRates& rates, char class_letter, const std::string& station,
                                          int32_t pounds);

}  // namespace dhl
