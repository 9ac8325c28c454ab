// Zone chart images: which zone a destination lies in, by country, postal code or city.
//
// Header: chart name (text), 16-bit value, second and third texts, effective date (text), two
// 16-bit values, a 16-bit length L and L bytes of zone names (NUL-terminated; a name starting
// with '!' reads as empty), one byte c (zone columns: bytes of zone data per entry), when c > 1
// a 16-bit length and that many bytes of column headings (texts ended by an empty text), one
// further byte; then the country sections.
//
// Section: 16-bit country ids ended by 0 (an empty list matches every country and is the last
// section), a 16-bit offset to the next section counted from that word, one byte, the type
// byte, then by type:
//   1  country not served;
//   3  postal prefix table: blocks until a 16-bit -1, then the closing zone data. Block: 16-bit
//      kind (1 exact values, 2 ranges), 16-bit offset to the next block counted from that word,
//      a byte each for the required flag, the digit count (99 = all remaining) and the value
//      width (0 32-bit, 1 16-bit, 2 8-bit), the prefix text, then entries (a value, for kind 2 a
//      low and a high value, each followed by the zone data) ended by a value of all ones;
//   4  the zone data;
//   5  a 16-bit format selector (1 compares as postal format 5, else 6), then ranges (from and
//      to texts and the zone data) ended by an empty from text, then the closing zone data;
//   6  city names, each with its zone data, ended by an empty name, then the closing zone data;
//   7  16-bit country ids, each with its zone data, ended by 0, then the closing zone data.
// Zone data: one byte per column, the index of a zone name; 255 not served. Little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ups {

inline constexpr uint8_t kZoneNotServed = 255;

enum ZoneSectionType : uint8_t {
  kZoneSectionNotServed = 1,
  kZoneSectionPrefixes = 3,
  kZoneSectionZones = 4,
  kZoneSectionPostalRanges = 5,
  kZoneSectionCities = 6,
  kZoneSectionCountries = 7,
};

using ZoneData = std::vector<uint8_t>;  // one byte per column

struct ZonePrefixEntry {
  uint32_t low = 0;
  uint32_t high = 0;  // kind 2
  ZoneData data;
};

struct ZonePrefixBlock {
  int16_t kind = 1;  // 1 exact values, 2 ranges
  bool required = false;
  uint8_t digits = 0;  // 99: all remaining digits
  uint8_t width = 0;   // 0 32-bit, 1 16-bit, 2 8-bit
  std::string prefix;
  std::vector<ZonePrefixEntry> entries;
};

struct ZoneKeyedData {
  std::string from;  // postal range start, or the city
  std::string to;    // postal range end
  int16_t country = 0;
  ZoneData data;
};

struct ZoneSection {
  std::vector<int16_t> countries;  // empty: every country, and the last section
  uint8_t flag = 0;
  uint8_t type = 0;
  uint16_t format = 0;                 // type 5
  std::vector<ZonePrefixBlock> blocks;  // type 3
  std::vector<ZoneKeyedData> entries;   // types 5, 6, 7
  ZoneData data;                        // type 4, or what closes the list of types 3, 5, 6, 7
};

struct ZoneChart {
  std::string name;
  uint16_t value1 = 0;
  std::string text2, text3;
  std::string date;
  uint16_t value2 = 0, value3 = 0;
  std::vector<std::string> zone_names;  // as stored, '!' included
  uint8_t columns = 1;
  std::vector<std::string> headings;
  uint8_t extra = 0;
  std::vector<ZoneSection> sections;

  // The name of a zone index, empty for one starting with '!'; nothing for an index not listed.
  std::optional<std::string> zone_name(uint8_t index) const;
};

// Reads an image; nothing when any part is cut short, out of place, or inconsistent (zone data
// naming a zone that is not listed, no columns, no closing section). Sections of other types
// are kept with their type only.
std::optional<ZoneChart> zone_chart_read(std::span<const uint8_t> image);

// The image of a chart; what zone_chart_read reads back.
std::vector<uint8_t> zone_chart_encode(const ZoneChart& chart);

}  // namespace ups
