/*
 * Keeps a table resource that lists a shipper's charts, with each image in a resource of its own,
 * and offers lookup, deletion and two sinks for compiled charts. ShipperChartSink finds or adds
 * the table row, writes the image and then the table; StandardChartSink writes a rate chart
 * straight to the resource numbered by its chart id. Table rows are stored as raw structs, so
 * UpsChartEntry is a stored format.
 */
#include "ups/charts/ups_chart_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "ups/charts/kept_resources.h"
#include "ups/charts/ups_chart_image.h"

namespace ups {
namespace {

std::vector<uint8_t> table_bytes(const std::vector<UpsChartEntry>& rows) {
  std::vector<uint8_t> bytes(rows.size() * sizeof(UpsChartEntry));
  if (!rows.empty()) std::memcpy(bytes.data(), rows.data(), bytes.size());
  return bytes;
}

std::string entry_name(const UpsChartEntry& entry) { return std::string(entry.name, strnlen(entry.name, sizeof entry.name)); }

// Discount charts share the id 0 from the key table, so they are told apart by name, ignoring
// case; the other kinds go by id.
bool same_chart(const UpsChartEntry& entry, const CompiledChart& chart) {
  if (entry.kind != chart.kind) return false;
  if (chart.kind == kChartDiscounts) return strcasecmp(entry_name(entry).c_str(), chart.name.c_str()) == 0;
  return entry.chart_id == chart.chart_id;
}

// A free id that is none of the ids taken but not yet written.
std::optional<int16_t> free_id(foundation::ResourceAccess& resources, int16_t avoid) {
  std::optional<int16_t> id = foundation::res_next_free_id(resources, kFirstChartResource);
  if (id && *id == avoid) {
    // The search would have to go on from one higher, and that no longer fits in int16_t.
    if (*id == INT16_MAX) return std::nullopt;
    id = foundation::res_next_free_id(resources, static_cast<int16_t>(*id + 1));
  }
  return id;
}

}  // namespace

std::optional<std::vector<UpsChartEntry>> ups_chart_table_rows(std::span<const uint8_t> bytes) {
  if (bytes.size() % sizeof(UpsChartEntry) != 0) return std::nullopt;
  std::vector<UpsChartEntry> rows(bytes.size() / sizeof(UpsChartEntry));
  if (!rows.empty()) std::memcpy(rows.data(), bytes.data(), bytes.size());
  return rows;
}

std::optional<std::vector<UpsChartEntry>> ups_read_chart_table(foundation::ResourceAccess& resources, int16_t table_id) {
  if (table_id == 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = resources.read(table_id);
  if (!bytes) return std::nullopt;
  return ups_chart_table_rows(*bytes);
}

std::optional<UpsChartEntry> ups_find_chart_entry(foundation::ResourceAccess& resources, int16_t table_id, int16_t chart_id) {
  if (table_id == 0) return std::nullopt;
  // The shared pointer holds the rows while the loop runs, and the caller gets its own copy of the
  // entry.
  std::shared_ptr<const std::vector<UpsChartEntry>> rows =
      ups_kept_resource<std::vector<UpsChartEntry>, ups_chart_table_rows>(resources, table_id);
  if (!rows) return std::nullopt;
  for (const UpsChartEntry& entry : *rows)
    if ((entry.kind == kChartRate || entry.kind == kChartAdditionalCharges) && entry.chart_id == chart_id) return entry;
  return std::nullopt;
}

// The text that ups_delete_charts compares to pick a row. A discount chart is named by kind and
// stored name, with case kept, other charts by kind and id.
std::string ups_chart_entry_key(const UpsChartEntry& entry) {
  char key[64];
  if (entry.kind == kChartDiscounts) snprintf(key, sizeof key, "%hd %s", entry.kind, entry_name(entry).c_str());
  else snprintf(key, sizeof key, "%hd %hd", entry.kind, entry.chart_id);
  return key;
}

// An empty key deletes every chart. With no table there is nothing to delete, which counts as
// success, but a table that cannot be read is a failure and stays untouched.
bool ups_delete_charts(foundation::ResourceAccess& resources, int16_t* table_id, const std::string& key) {
  if (*table_id == 0) return true;
  std::optional<std::vector<UpsChartEntry>> rows = ups_read_chart_table(resources, *table_id);
  if (!rows) return false;
  std::vector<UpsChartEntry> kept;
  for (const UpsChartEntry& entry : *rows) {
    if (key.empty() || ups_chart_entry_key(entry) == key) {
      if (entry.resource != 0) resources.remove(entry.resource);
    } else {
      kept.push_back(entry);
    }
  }
  // When no row is left the table goes too, and the caller's id becomes 0, the value used for no
  // table.
  if (kept.empty()) {
    resources.remove(*table_id);
    *table_id = 0;
    return true;
  }
  // If no row matched, the table is unchanged and is not written again.
  return kept.size() == rows->size() || resources.write(*table_id, table_bytes(kept));
}

bool ShipperChartSink::store(const CompiledChart& chart) {
  // An id whose resource no longer exists is treated like no table at all, and a new one is set
  // up.
  bool new_table = table_id_ == 0 || !resources_.exists(table_id_);
  std::vector<UpsChartEntry> rows;
  int16_t table_id = table_id_;
  if (new_table) {
    std::optional<int16_t> id = foundation::res_next_free_id(resources_, kFirstChartResource);
    if (!id) return false;
    table_id = *id;
  } else {
    std::optional<std::vector<UpsChartEntry>> read = ups_read_chart_table(resources_, table_id);
    if (!read) return false;  // a damaged table is left for repair, not overwritten
    rows = std::move(*read);
  }

  UpsChartEntry* entry = nullptr;
  for (UpsChartEntry& row : rows)
    if (same_chart(row, chart)) entry = &row;
  if (entry == nullptr) {
    rows.push_back(UpsChartEntry{});
    // Taken after push_back, which may move the rows. Nothing may be added to rows from here on,
    // as entry points into it.
    entry = &rows.back();
    entry->kind = chart.kind;
    entry->chart_id = chart.chart_id;
  }
  // A chart being replaced keeps its resource. One that carries the table's own id gets a new one,
  // since writing the image there would overwrite the table.
  if (entry->resource == 0 || entry->resource == table_id) {
    // The id of a new table is chosen but not yet written, so the search would offer it again;
    // free_id steps past it.
    std::optional<int16_t> id = free_id(resources_, new_table ? table_id : 0);
    if (!id) return false;
    entry->resource = *id;
  }
  std::memset(entry->name, 0, sizeof entry->name);
  std::memcpy(entry->name, chart.name.data(), std::min(chart.name.size(), sizeof entry->name - 1));
  if (chart.kind == kChartDiscounts) entry->service = chart.service;
  // Changes this one bit only and leaves the other flags of an existing row as they are.
  if (chart.kind == kChartRate)
    entry->flags = static_cast<uint8_t>(chart.replaces_standard ? entry->flags | kChartReplacesStandard
                                                                : entry->flags & ~kChartReplacesStandard);

  // The image first, so that a table row never names a chart that was not written.
  if (!resources_.write(entry->resource, chart.image)) return false;
  std::vector<uint8_t> bytes = table_bytes(rows);
  if (!resources_.write(table_id, bytes)) return false;
  // The new id is saved only once the table exists, and table_id_ changes only after the save
  // succeeds. If a step fails, this object still has its former id.
  if (new_table) {
    if (!save_table_id_ || !save_table_id_(table_id)) return false;
    table_id_ = table_id;
  }
  return true;
}

// Asked by START, so charts of other kinds are refused before any of their text is compiled.
bool StandardChartSink::accepts(int16_t kind) const { return kind == kChartRate; }

bool StandardChartSink::store(const CompiledChart& chart) {
  return chart.kind == kChartRate && resources_.write(chart.chart_id, chart.image);
}

}  // namespace ups
