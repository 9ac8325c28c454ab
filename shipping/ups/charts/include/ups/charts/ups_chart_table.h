// A shipper's chart table: 59-byte UpsChartEntry rows in the resource that the shipper record's
// chart table id names, one per chart the shipper loaded, each naming the resource that holds
// the chart image. Chart resources and the table itself take free ids from 2000 up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace ups {

inline constexpr int16_t kFirstChartResource = 2000;
inline constexpr uint8_t kChartReplacesStandard = 0x01;  // flags bit 0: RATEMETHOD BOOK

#pragma pack(push, 1)
struct UpsChartEntry {
  int16_t kind;       // UpsChartKind
  char name[31];
  int16_t resource;   // the chart image
  int16_t chart_id;   // kinds 1 and 2
  int16_t service;    // kind 3
  uint8_t flags;
  uint8_t spare[19];
};
#pragma pack(pop)
static_assert(sizeof(UpsChartEntry) == 59);
static_assert(offsetof(UpsChartEntry, flags) == 39);

// The rows of a table's bytes; nothing when they are not a whole number of rows.
std::optional<std::vector<UpsChartEntry>> ups_chart_table_rows(std::span<const uint8_t> bytes);

// The rows of the table; nothing when the resource is absent or not a whole number of rows.
std::optional<std::vector<UpsChartEntry>> ups_read_chart_table(foundation::ResourceAccess& resources, int16_t table_id);

// The shipper's entry for a rate or charges chart id; nothing without a table or such an entry.
// The table is decoded once per revision of the file and thread (kept_resources.h).
std::optional<UpsChartEntry> ups_find_chart_entry(foundation::ResourceAccess& resources, int16_t table_id, int16_t chart_id);

// The key that lists and deletes an entry: "%hd %hd" (kind and chart id) for rate charts and
// Additional Charges, "%hd %s" (kind and name) for discounts.
std::string ups_chart_entry_key(const UpsChartEntry& entry);

// Deletes the entries whose key equals key (every entry for an empty key) with their chart
// resources; a table left empty is deleted and *table_id becomes 0 (the caller saves the shipper
// record). false when the table cannot be read or written.
[[nodiscard]] bool ups_delete_charts(foundation::ResourceAccess& resources, int16_t* table_id, const std::string& key);

// A chart compiled by the UPS handler, ready to be stored.
struct CompiledChart {
  int16_t kind = 0;
  int16_t chart_id = 0;
  std::string name;
  int16_t service = 0;
  bool replaces_standard = false;
  std::span<const uint8_t> image;
};

// Where the UPS handler stores a chart at END.
class ChartSink {
 public:
  virtual ~ChartSink() = default;
  // Whether charts of this kind can be stored here (asked at START).
  virtual bool accepts(int16_t kind) const = 0;
  // false when the chart could not be stored.
  [[nodiscard]] virtual bool store(const CompiledChart& chart) = 0;
};

// Into a shipper's chart table. The entry of the same kind and chart id (discounts: the same
// name in any case) is reused, else one is appended with a new resource. A missing table is
// created and its id handed to save_table_id, which keeps it in the shipper record.
class ShipperChartSink : public ChartSink {
 public:
  ShipperChartSink(foundation::ResourceAccess& resources, int16_t table_id, std::function<bool(int16_t)> save_table_id)
      : resources_(resources), table_id_(table_id), save_table_id_(std::move(save_table_id)) {}

  bool accepts(int16_t) const override { return true; }
  [[nodiscard]] bool store(const CompiledChart& chart) override;
  int16_t table_id() const { return table_id_; }

 private:
  foundation::ResourceAccess& resources_;
  int16_t table_id_;
  std::function<bool(int16_t)> save_table_id_;
};

// The standard rate charts of the program's resource file: each image under its chart id.
class StandardChartSink : public ChartSink {
 public:
  explicit StandardChartSink(foundation::ResourceAccess& resources) : resources_(resources) {}

  bool accepts(int16_t kind) const override;
  [[nodiscard]] bool store(const CompiledChart& chart) override;

 private:
  foundation::ResourceAccess& resources_;
};

}  // namespace ups
