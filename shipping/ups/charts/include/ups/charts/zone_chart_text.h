// A text form of the zone charts of one service key, from which the seed data builds a zone
// folder's "<key>.IDX" and "<key>.RSC". One directive a line; lines starting with '#' and blank
// lines are skipped:
//
//   service GND                      the key (first)
//   chart 1 300-319,303              a chart: its resource id and its index list of ZIP prefixes
//   name Ground zones                header texts and values of the chart
//   date 01/01/1998
//   values 0 0 0                     the three 16-bit header values (optional)
//   texts second | third             the second and third header texts (optional)
//   zones 002 003 004 !FREE          zone names in index order
//   columns Package Letter           headings, one column each (optional: one column)
//   section 998 224 | section *      a country section; '*' for every other country (the last)
//   notserved | zone 002 ...         section types 1 and 4
//   prefix range required 3 16 [P]   a block of a type 3 section: exact|range,
//                                    required|optional, digit count or "all", width 8|16|32, the
//                                    prefix; entries "300 = 002" or "300|399 = 002"
//   postal 5                         type 5 (format selector); entries "K1A 0A0|K1Z 9Z9 = 005"
//   cities                           type 6; entries "Toronto = 005"
//   countries                        type 7; entries "999 = 005"
//   default = 008                    the zone data that close the entries of types 3, 5, 6, 7
//
// A zone of an entry is a name of the zones line, or '-' for not served; one per column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/resource_loading.h"
#include "ups/charts/zone_chart_image.h"

namespace ups {

struct ZoneChartSet {
  struct Entry {
    int16_t id = 0;
    std::string list;  // the index list
    ZoneChart chart;
  };
  std::string key;
  std::vector<Entry> charts;
};

// false with "<reason> (line <n>)" in message.
[[nodiscard]] bool zone_charts_parse(std::string_view text, ZoneChartSet* set, std::string* message);

// Writes "<folder>\<key>.IDX" and the charts into a new "<folder>\<key>.RSC"; false with a message.
[[nodiscard]] bool zone_charts_write(const ZoneChartSet& set, const std::string& folder, foundation::ResourceFiles& files, std::string* message);

}  // namespace ups
