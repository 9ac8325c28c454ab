/*
 * Turns a destination into a zone name by way of a binary zone chart. The chart is decoded into
 * sections, and the first section that covers the destination country decides how the search goes
 * on: one set of zones for the section, postal prefixes, or a list keyed by postal range, city or
 * country. Each search yields a row of zone indexes, falling back to the section's own row when
 * nothing matches. The requested column of that row is then translated into a name, or into a
 * status when the destination is not served.
 */
#include "ups/charts/zone_lookup.h"

#include <strings.h>

#include <cstring>
#include <optional>

#include "foundation/base/text_fields.h"
#include "ups/charts/zone_chart_image.h"

namespace ups {
namespace {

// As a block's digit count this stands for the whole remaining code, not for 99 characters.
constexpr uint8_t kAllDigits = 99;

bool starts_with_any_case(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// The digits the block reads, as a number; nothing when they are not all digits.
std::optional<uint32_t> block_number(const std::string& digits) {
  // Nine digits are the most that surely fit: 999999999 is below the uint32_t limit, while ten
  // digits could wrap.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

// Tries the blocks in turn and keeps the match that used the most characters of the postal code,
// prefix and digits together. The returned pointer points into the section and is valid only as
// long as the decoded chart lives.
const ZoneData* prefix_table(const ZoneSection& section, const std::string& postal) {
  const ZoneData* best = nullptr;
  size_t best_length = 0;
  for (const ZonePrefixBlock& block : section.blocks) {
    std::string rest = postal;
    size_t prefix_length = 0;
    if (!block.prefix.empty()) {
      if (starts_with_any_case(postal, block.prefix)) {
        rest = postal.substr(block.prefix.size());
        // An optional prefix that is absent falls through with the whole postal code and a prefix
        // length of 0; only a required one rules the block out.
        prefix_length = block.prefix.size();
      } else if (block.required) {
        continue;
      }
    }
    // With a digit count of 3, "30301" gives "303" and the value 303. A shorter code is used as it
    // is, and one containing a letter or a dash in these places skips the block.
    std::string digits = block.digits == kAllDigits ? rest : rest.substr(0, block.digits);
    std::optional<uint32_t> value = block_number(digits);
    if (!value) continue;
    for (const ZonePrefixEntry& entry : block.entries) {
      bool match = block.kind == 1 ? *value == entry.low : *value >= entry.low && *value <= entry.high;
      if (!match) continue;
      size_t length = prefix_length + digits.size();
      // Only a longer match replaces the best one, so of two equally long matches the earlier
      // block wins.
      if (best == nullptr || length > best_length) {
        best = &entry.data;
        best_length = length;
      }
      // Within a block the first matching entry counts; later entries that overlap it have no
      // effect.
      break;
    }
  }
  return best != nullptr ? best : &section.data;
}

// The first entry that matches wins, so narrower entries have to stand before wider ones. Without
// a match the section's own data applies.
const ZoneData* keyed(const ZoneSection& section, const ZoneDestination& destination, NameAddress* name_address) {
  for (const ZoneKeyedData& entry : section.entries) {
    bool match = false;
    switch (section.type) {
      case kZoneSectionCountries: match = entry.country == destination.country; break;
      case kZoneSectionCities: match = foundation::txt_same_alnum(entry.from.c_str(), destination.city.c_str()) == 1; break;
      default:
        // With no name and address object, postal ranges never match and the lookup ends at the
        // section's own data.
        match = name_address != nullptr &&
                name_address->postal_in_range(section.format == 1 ? 5 : 6, destination.postal, entry.from, entry.to);
        break;
    }
    if (match) return &entry.data;
  }
  return &section.data;
}

std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

// The layout bits in the flags tell which record the caller's memory really holds. Anything but
// the expanded layout is copied into a standard record before its fields are read, since the two
// place them differently.
ZoneDestination zone_destination_of(const AddressRecord& consignee) {
  if ((consignee.flags & kAddressLayoutMask) == kAddressExpanded)
    return {consignee.country_id, field(consignee.postal, sizeof consignee.postal),
            field(consignee.city, sizeof consignee.city)};
  StandardAddressRecord standard;
  std::memcpy(&standard, &consignee, sizeof standard);
  return {standard.country_id, field(standard.postal, sizeof standard.postal), field(standard.city, sizeof standard.city)};
}

// A status of 0 does not promise a zone: the name stays empty when the section type is unknown or
// when the chart has no name for the index.
int16_t zone_lookup_in_chart(std::span<const uint8_t> chart, const ZoneDestination& destination,
                             NameAddress* name_address, std::string* zone, size_t column) {
  zone->clear();
  std::optional<ZoneChart> read = chart.empty() ? std::nullopt : zone_chart_read(chart);
  if (!read || column >= read->columns) return kStatusNoZoneChart;
  const ZoneSection* section = nullptr;
  for (const ZoneSection& s : read->sections) {
    // A section without a country list accepts any destination, so it hides the sections that
    // follow it.
    bool listed = s.countries.empty();
    for (int16_t id : s.countries) listed = listed || id == destination.country;
    if (listed) {
      section = &s;
      break;
    }
  }
  const ZoneData* data = nullptr;
  switch (section->type) {
    case kZoneSectionNotServed: return kStatusCountryNotServed;
    case kZoneSectionZones: data = &section->data; break;
    case kZoneSectionPrefixes: data = prefix_table(*section, destination.postal); break;
    case kZoneSectionPostalRanges:
    case kZoneSectionCities:
    case kZoneSectionCountries: data = keyed(*section, destination, name_address); break;
    default: return 0;
  }
  uint8_t index = (*data)[column];
  // The marker is tested before the name is looked up, because it is not a zone index. Which
  // status results depends on whether the section was keyed by country.
  if (index == kZoneNotServed)
    return section->type == kZoneSectionCountries ? kStatusCountryNotServed : kStatusDestinationNotServed;
  *zone = read->zone_name(index).value_or("");
  return 0;
}

int16_t ups_zone_lookup(foundation::ResourceAccess& resources, int16_t chart_id, const ZoneDestination& destination,
                        NameAddress* name_address, std::string* zone) {
  zone->clear();
  // Id 0 means that there is no chart, and it is answered without touching the resources.
  if (chart_id == 0) return kStatusNoZoneChart;
  std::optional<std::vector<uint8_t>> chart = resources.read(chart_id);
  if (!chart) return kStatusNoZoneChart;
  return zone_lookup_in_chart(*chart, destination, name_address, zone);
}

}  // namespace ups
