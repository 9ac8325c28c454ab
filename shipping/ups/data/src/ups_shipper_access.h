// The UPS records of ups_server()'s shipper table, read and written whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/service_info.h"

namespace ups {

inline constexpr int16_t kStatusUnknownError = 999;

inline bool is_ups_table(const foundation::ShipperTable& table) {
  return table.record_size == sizeof(foundation::UpsShipperRecord);
}

inline foundation::UpsShipperRecord ups_record_at(const foundation::ShipperTable& table, size_t index) {
  foundation::UpsShipperRecord record;
  std::memcpy(&record, table.records.data() + index * table.record_size, sizeof record);
  return record;
}

inline void ups_set_record(foundation::ShipperTable& table, size_t index, const foundation::UpsShipperRecord& record) {
  std::memcpy(table.records.data() + index * table.record_size, &record, sizeof record);
}

// The text of a fixed field, up to its NUL.
template <size_t N>
std::string field_text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Stores text into a field that keeps a NUL; false (field unchanged) when it does not fit.
template <size_t N>
bool put_field(char (&field)[N], const std::string& text) {
  if (text.size() >= N) return false;
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
  return true;
}

// A hundredweight table row: service id, class 1 to 7, minimum weight in pounds.
#pragma pack(push, 1)
struct CwtRow {
  int16_t service;
  int16_t cwt_class;
  int16_t minimum;
};
#pragma pack(pop)
static_assert(sizeof(CwtRow) == 6);

inline constexpr size_t kServiceCwtClassAt = 54;
inline constexpr size_t kServiceMinimumAt = 56;

// The hundredweight row a service information entry gives, or nothing when its class is 0 (or
// the entry is too short to hold one).
inline std::optional<CwtRow> cwt_row_of(const foundation::ServiceEntry& entry) {
  if (entry.bytes.size() < kServiceMinimumAt + 2) return std::nullopt;
  CwtRow row{entry.head.id, 0, 0};
  std::memcpy(&row.cwt_class, entry.bytes.data() + kServiceCwtClassAt, 2);
  std::memcpy(&row.minimum, entry.bytes.data() + kServiceMinimumAt, 2);
  if (row.cwt_class == 0) return std::nullopt;
  return row;
}

// The shipper's control record (its resource at head.owned_resource); nothing when it is absent
// or shorter than its 14 bytes.
inline std::optional<foundation::UpsControlRecord> read_control(foundation::ResourceAccess& resources,
                                                                const foundation::UpsShipperRecord& record) {
  auto bytes = resources.read(record.head.owned_resource);
  if (!bytes || bytes->size() < sizeof(foundation::UpsControlRecord)) return std::nullopt;
  foundation::UpsControlRecord control;
  std::memcpy(&control, bytes->data(), sizeof control);
  return control;
}

// The eight single-zone flags of the zone structure: ZONE occurrences 0 to 7 are bits 0-5, 7, 8.
inline constexpr uint16_t kZoneBits[8] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0080, 0x0100};
inline constexpr uint16_t kPldBit = 0x0200;
inline constexpr uint16_t kPowerOfAttorneyBit = 0x0400;
inline constexpr uint16_t kCwtBit = 0x0001;
inline constexpr uint16_t kWaybillBit = 0x0002;

}  // namespace ups
