/*
 * Maps the key on a START command to the chart's kind, its id and the row forms it may contain, by
 * a search through a fixed table.
 */
#include <cctype>

#include "ups/charts/ups_chart_image.h"

namespace ups {
namespace {

constexpr unsigned W = kRowsPlain, L = kRowsLetter, T = kRowsTiers, M = kRowsMinimums;

// For rate charts the id is also the resource that StandardChartSink writes to, so changing one
// moves the stored chart.
constexpr UpsChartKey kKeys[] = {
    {"GND_COM", kChartRate, 101, W},
    {"GND_RES", kChartRate, 102, W},
    {"GND_CWT", kChartRate, 105, T},
    {"NDA", kChartRate, 121, L | W},
    {"NDA_CWT", kChartRate, 122, T},
    {"NDS", kChartRate, 181, L | W},
    {"NDS_CWT", kChartRate, 182, T},
    {"2AM", kChartRate, 151, L | W},
    {"2AM_CWT", kChartRate, 152, T},
    {"2DA", kChartRate, 141, L | W},
    {"2DA_CWT", kChartRate, 142, T},
    {"3DA", kChartRate, 161, W},
    {"3DA_CWT", kChartRate, 162, T},
    {"STDCAMX", kChartRate, 200, W | M},
    {"EXPCAMX", kChartRate, 201, L | W | M},
    {"EPDCAMX", kChartRate, 202, W | M},
    {"WEXP", kChartRate, 203, L | W | M},
    {"WEPD", kChartRate, 204, W | M},
    {"CHARGES", kChartAdditionalCharges, kAdditionalChargesChartId, 0},
    {"DISCOUNTS", kChartDiscounts, 0, 0},
};

// Only the given text is upper-cased, so table keys must be in capitals: "nda" finds NDA. The last
// test keeps a mere prefix such as "ND" from matching.
bool same_key(std::string_view given, const char* key) {
  size_t i = 0;
  for (; i < given.size(); ++i)
    if (key[i] == '\0' || std::toupper(static_cast<unsigned char>(given[i])) != key[i]) return false;
  return key[i] == '\0';
}

}  // namespace

const UpsChartKey* ups_chart_key(std::string_view key) {
  for (const UpsChartKey& entry : kKeys)
    if (same_key(key, entry.key)) return &entry;
  return nullptr;
}

}  // namespace ups
