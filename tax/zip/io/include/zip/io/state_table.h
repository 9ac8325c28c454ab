// The zip state table: 100 entries by state number, from "zipstapd", each with the state's valid
// ZIP ranges ("zipvalzp") and its ZIP exceptions ("zpexseq") in file order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zipio {

inline constexpr int kStateEntries = 100;

struct ZipRange {
  char low[5];
  char high[5];
};

struct ZipException {
  char zip[5];
  char kept[2];  // the two characters of the zpexseq line
};

struct ZipStateEntry {
  std::int32_t number = 0;  // equals the index when the state is present
  char alpha_code[2] = {};
  char name[26] = {};
  std::uint8_t present = 0;
  std::vector<ZipRange> ranges;
  std::vector<ZipException> exceptions;
};

using ZipStateTable = std::array<ZipStateEntry, kStateEntries>;

// A ZIP is valid for a state when it is numeric and lies within one of the state's ranges (both
// ends included, compared as texts) or equals one of its exceptions.
bool zip_valid_for_state(const ZipStateEntry& state, const char* zip5);

}  // namespace zipio
