#include "expquote/tables/dhl_stations.h"

#include <cctype>
#include <cstdlib>

namespace dhl {
namespace {

struct StationRange {
  long first, last;
  const char* code;
  bool remote;
  uint16_t flags;
};

// Ordered; the first range that holds the ZIP answers.
constexpr StationRange kRanges[] = {
    {500, 19999, "JFK", false, 1 | kEarlyFlag | kSaturdayFlag},
    {20000, 39999, "ATL", false, 1 | kEarlyFlag | kSaturdayFlag},
    {40000, 69999, "ORD", false, 1 | kEarlyFlag},
    {70000, 89999, "DFW", false, 2 | kSaturdayFlag},
    {90000, 96199, "LAX", false, 1 | kEarlyFlag | kSaturdayFlag},
    {96700, 96899, "HNL", true, 3},
    {97000, 99499, "SEA", false, 2},
    {99500, 99999, "ANC", true, 3},
};

long zip_of(const char* postal) {
  if (postal == nullptr) return -1;
  for (int n = 0; n < 5; ++n) {
    if (!std::isdigit(static_cast<unsigned char>(postal[n]))) return -1;
  }
  return std::strtol(std::string(postal, 5).c_str(), nullptr, 10);
}

const StationRange* range_of(const char* postal) {
  const long zip = zip_of(postal);
  for (const StationRange& range : kRanges) {
    if (zip >= range.first && zip <= range.last) return &range;
  }
  return nullptr;
}

}  // namespace

Station dhl_station_of(const char* postal) {
  const StationRange* range = range_of(postal);
  if (range == nullptr) return {};
  return {range->code, range->remote};
}

uint16_t dhl_zip_flags(const char* postal) {
  const StationRange* range = range_of(postal);
  return range != nullptr ? range->flags : 0;
}

}  // namespace dhl
