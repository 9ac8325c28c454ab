// The generic rate chart format that other rate servers of the family load, and its reader.
//
// Image: the name and the date text (both NUL-terminated), a 16-bit zone count and the zone
// names (NUL-terminated; an empty ZONES list gives one zone with an empty name), then 32-bit
// little-endian words: -1 right after the zones when the weights are kilograms; a weight row is
// the weight in thousandths (at least 1) and one charge per zone; a code row is a negative code
// and its values; 0 ends the image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ups {

enum GenericCode : int32_t {
  kGenericKilograms = -1,
  kGenericDuty = -2,
  kGenericLetter = -3,
  kGenericPak = -4,
  kGenericBox = -5,
  kGenericTube = -6,
  kGenericAddl = -7,
  kGenericCwt = -8,
  kGenericMaxWt = -9,
  kGenericCod = -10,
  kGenericAod = -11,
  kGenericHaz = -12,
  kGenericIns = -13,
  kGenericAddlHand = -14,
  kGenericCallTag = -15,
  kGenericSatDel = -16,
  kGenericDimWt = -17,
  kGenericOversize = -18,
  kGenericOverZone = -19,
  kGenericMinChg = -20,
  kGenericOffshore = -21,
  kGenericResidential = -22,
  kGenericCodBundle = -23,
  kGenericBeyondBase = -24,
  kGenericBeyondWt = -25,
  kGenericBeyondChg = -26,
  kGenericDvMin = -27,
  kGenericMetro = -28,
  kGenericHazAccess = -29,
  kGenericRateMethod = -30,
  kGenericMinAvgWt = -31,
  kGenericWtBrk = -32,
  kGenericBeyond = -33,
  kGenericWeekend = -34,
};

struct GenericCodeInfo {
  int command;      // ChartCommandId
  int32_t code;
  int values;       // 0: one value per zone
  int decimals;
  const char* label;  // as the rate chart report prints it (zone codes in 13 characters)
};

// The code row a command compiles to; null for commands without one.
const GenericCodeInfo* generic_code_for_command(int command);
// The description of a code; null for a code the format does not have.
const GenericCodeInfo* generic_code_info(int32_t code);

struct GenericRow {
  int32_t key = 0;  // > 0 weight in thousandths, < 0 a code
  std::vector<int32_t> values;
};

struct GenericChart {
  std::string name;
  std::string date;
  std::vector<std::string> zones;
  bool kilograms = false;
  std::vector<GenericRow> rows;

  // The column of a zone name (any case); a chart of one unnamed zone serves every zone.
  std::optional<size_t> zone_column(const std::string& zone) const;
};

// Reads an image; nothing when it is cut short, lacks its end, or holds a code the format does
// not have.
std::optional<GenericChart> generic_chart_read(std::span<const uint8_t> image);

}  // namespace ups
