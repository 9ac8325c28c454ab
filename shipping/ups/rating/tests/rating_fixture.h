// What the rating and item tests share: rate chart images built byte by byte, shipper records,
// and a package record with the usual defaults.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_package_record.h"

namespace ups_test {

// A rate chart image: DateLong, name, zone headings, rows, end word.
class ChartImage {
 public:
  // The headings are followed by an empty string, a lone zero byte, so an empty zone name would
  // look like the end of the list.
  explicit ChartImage(std::vector<std::string> zones, const std::string& name = "TEST") : zones_(std::move(zones)) {
    put32(uint32_t{6580} << 16);
    text(name);
    for (const std::string& zone : zones_) text(zone);
    text("");
  }
  // A row stores no count, and nothing here compares it with the zones, so the caller passes one
  // charge per heading, in the same order.
  ChartImage& weight_break(int16_t pounds, const std::vector<int32_t>& charges) {
    put16(pounds);
    for (int32_t c : charges) put32(static_cast<uint32_t>(c));
    return *this;
  }
  ChartImage& letter(const std::vector<int32_t>& charges) { return weight_break(ups::kRowLetter, charges); }
  // All rates come first and then all minimums, not in pairs; both lists need one entry per zone.
  ChartImage& per_pound(int16_t low, int16_t high, const std::vector<int32_t>& rates, const std::vector<int32_t>& minimums) {
    put16(ups::kRowMinimums);
    put16(low);
    put16(high);
    for (int32_t r : rates) put32(static_cast<uint32_t>(r));
    for (int32_t m : minimums) put32(static_cast<uint32_t>(m));
    return *this;
  }
  ChartImage& tier(int16_t tier_class, int16_t continues, const std::vector<int32_t>& rates) {
    put16(ups::kRowTier);
    put16(tier_class);
    put16(continues);
    for (int32_t r : rates) put32(static_cast<uint32_t>(r));
    return *this;
  }
  // The end word is added to a copy, so more rows can follow after a call and a second call does
  // not add a second end word.
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out = bytes_;
    out.push_back(0);
    out.push_back(0);
    return out;
  }

 private:
  void put16(int16_t v) {
    // Low byte first whatever the host: 258 is stored as 2, 1.
    bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  void put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void text(const std::string& t) {
    bytes_.insert(bytes_.end(), t.begin(), t.end());
    bytes_.push_back(0);
  }
  std::vector<std::string> zones_;
  std::vector<uint8_t> bytes_;
};

// With the default account the item tests expect the shipper number 999AA1 inside tracking
// numbers.
inline foundation::UpsShipperRecord make_shipper(int16_t id, const char* account = "12 999XAA1") {
  foundation::UpsShipperRecord shipper{};
  shipper.head.id = id;
  shipper.head.in_use = 1;
  shipper.head.configured = 1;
  // Each id gets its own control resource, 3001 for shipper 1, so the shippers' serial counters
  // stay apart.
  shipper.head.owned_resource = static_cast<int16_t>(3000 + id);
  std::snprintf(shipper.head.symbol, sizeof shipper.head.symbol, "SHIPPER%d", id);
  std::snprintf(shipper.account, sizeof shipper.account, "%s", account);
  // The range covers the seven serial digits of a tracking number except zero, so tests do not
  // reach the restart at its end.
  shipper.first_serial = 1;
  shipper.last_serial = 9999999;
  shipper.origin = 1;
  return shipper;
}

inline foundation::ShipperTable table_of(const std::vector<foundation::UpsShipperRecord>& shippers) {
  foundation::ShipperTable table;
  table.resource_id = 1000;
  // Records lie back to back as raw bytes, so record_size must equal the size copied for each of
  // them.
  table.record_size = sizeof(foundation::UpsShipperRecord);
  for (const auto& s : shippers) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&s);
    table.records.insert(table.records.end(), bytes, bytes + sizeof s);
  }
  return table;
}

// Clears the whole field, then cuts the text to size minus one so that a zero remains at the end.
// The field needs at least one byte.
inline void set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}
// Takes the size from the array type; a plain pointer has to use the form with an explicit size.
template <size_t N>
void set_text(char (&field)[N], const std::string& text) {
  set_text(field, N, text);
}

inline UpsPackageRecord make_package(int16_t shipper, int16_t service, int32_t weight, const char* zone) {
  UpsPackageRecord p{};
  p.shipper_id = shipper;
  p.service = service;
  p.pkg_type = kUpsPkgCustomer;
  p.weight = weight;
  p.paytype = 1;
  set_text(p.zone, zone);
  // Country 998 is the row that the country table gives as USA, so the consignee is domestic until
  // a test changes it.
  p.consignee.country_id = 998;
  return p;
}

// A chart table holding these entries.
inline std::vector<uint8_t> chart_table_bytes(const std::vector<ups::UpsChartEntry>& entries) {
  std::vector<uint8_t> bytes(entries.size() * sizeof(ups::UpsChartEntry));
  if (!entries.empty()) std::memcpy(bytes.data(), entries.data(), bytes.size());
  return bytes;
}

// Fields not set here stay zero, which keeps an entry the same from run to run.
inline ups::UpsChartEntry chart_entry(int16_t kind, int16_t chart_id, int16_t resource, uint8_t flags = 0,
                                      int16_t service = 0, const char* name = "CUSTOM") {
  ups::UpsChartEntry entry{};
  entry.kind = kind;
  set_text(entry.name, name);
  entry.resource = resource;
  entry.chart_id = chart_id;
  entry.service = service;
  entry.flags = flags;
  return entry;
}

}  // namespace ups_test
