// Walking the entries of a charge-table resource with every length checked.
#pragma once

#include <cstring>
#include <functional>
#include <span>

#include "foundation/tables/charge_table.h"

namespace foundation {

struct ChargeView {
  ChargeEntry entry;
  size_t offset;  // of the entry in the table
  std::span<const uint8_t> services;  // 2 bytes each

  bool applies_to(int16_t service) const {
    if (service == 0) return true;
    for (size_t i = 0; i + 1 < services.size(); i += 2) {
      if (static_cast<int16_t>(services[i] | services[i + 1] << 8) == service) return true;
    }
    return false;
  }
};

// Calls visit for each whole entry up to the id of 0 (or the first entry that does not fit);
// visit returns false to stop.
inline void chg_walk(std::span<const uint8_t> table, const std::function<bool(const ChargeView&)>& visit) {
  size_t at = 0;
  while (at + sizeof(ChargeEntry) <= table.size()) {
    ChargeView view{};
    std::memcpy(&view.entry, table.data() + at, sizeof view.entry);
    if (view.entry.id == 0 || view.entry.service_count < 0) return;
    size_t length = sizeof(ChargeEntry) + 2 * static_cast<size_t>(view.entry.service_count);
    if (at + length > table.size()) return;
    view.offset = at;
    view.services = table.subspan(at + sizeof(ChargeEntry), length - sizeof(ChargeEntry));
    if (!visit(view)) return;
    at += length;
  }
}

}  // namespace foundation
