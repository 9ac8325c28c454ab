// What the rate servers' seed data builds alike: resource bytes and fixed text fields, resource
// ids handed out in turn, and the rows their tables share in form: a seeded shipper's head,
// fixed charges, the switch table's rows and the holidays.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/tables/charge_table.h"
#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_layout.h"

namespace foundation {

template <typename T>
void seed_append(std::vector<uint8_t>& bytes, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

inline void seed_put16(std::vector<uint8_t>& bytes, int16_t value) { seed_append(bytes, value); }

// The text in the field, cut to leave its NUL, the rest of the field zero.
template <size_t N>
void seed_text(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Resource ids handed out from `first` up, each one new.
class SeedResourceIds {
 public:
  SeedResourceIds(ResourceAccess& resources, int16_t first) : resources_(resources), next_(first) {}
  // Writes the bytes as a new resource: its id, or none when it could not be written.
  std::optional<int16_t> take(std::span<const uint8_t> bytes);

 private:
  ResourceAccess& resources_;
  int16_t next_;
};

// A seeded shipper's head: configured, in the country given, at the seed address, with its name
// as company and symbol.
void seed_shipper_head(ShipperHead& head, int16_t id, const std::string& name, int16_t country);

struct SeedCharge {
  int16_t id;
  const char* name;
  int32_t cents;
};

// A charge table of fixed amounts, each charged for every one of the services (anything with an
// `id`), ended by a 0.
template <typename Services>
std::vector<uint8_t> seed_fixed_charges(std::span<const SeedCharge> charges, const Services& services) {
  std::vector<uint8_t> bytes;
  for (const SeedCharge& charge : charges) {
    ChargeEntry entry{};
    entry.id = charge.id;
    seed_text(entry.name, charge.name);
    entry.kind = kChargeFixed;
    entry.amount = charge.cents;
    entry.decimals = 2;
    entry.service_count = static_cast<int16_t>(std::size(services));
    seed_append(bytes, entry);
    for (const auto& service : services) seed_put16(bytes, service.id);
  }
  seed_put16(bytes, 0);
  return bytes;
}

// A row of the switch table, listed.
FieldRow seed_field_row(int16_t id, const char* name, uint16_t offset, uint16_t length, uint16_t key_type);

struct SeedHoliday {
  int year, month, day;
  const char* name;
};

// The date list of the holidays.
std::vector<uint8_t> seed_holidays(std::span<const SeedHoliday> days);

}  // namespace foundation
