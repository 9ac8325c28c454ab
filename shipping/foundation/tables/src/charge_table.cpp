// Charge lookups, listings and changes.
#include "foundation/tables/charge_table.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "charge_entries.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

// Finds, lists, changes and prints the charges of a charge table, a run of variable-length entries
// that chg_walk steps through with lengths checked. Fixed kinds carry their price in the entry,
// while weight-break entries carry the id of another resource whose rows hold the prices. Lookups
// and reports work on bytes the caller has read; only chg_set_value reads the table resource
// itself, patches one entry and writes the whole table back. Both reports return the same block of
// NUL-terminated lines.
constexpr int16_t kInvalidCommand = 3;
constexpr int16_t kOutsideRange = 263;
constexpr int16_t kUnknownError = 999;

// The first entry that matches both id and service wins; service 0 matches any entry. The view's
// services span points into table, so it must not outlive those bytes, though the entry itself is
// a copy.
std::optional<ChargeView> find_charge(std::span<const uint8_t> table, int16_t id, int16_t service) {
  std::optional<ChargeView> found;
  chg_walk(table, [&](const ChargeView& view) {
    if (view.entry.id != id || !view.applies_to(service)) return true;
    found = view;
    return false;
  });
  return found;
}

// The first row with the id wins, and a partial row at the end is ignored. An empty result differs
// from an override of 0, which does replace the table's price.
std::optional<int32_t> override_amount(std::span<const uint8_t> overrides, int16_t id) {
  for (size_t at = 0; at + sizeof(ChargeOverrideRow) <= overrides.size(); at += sizeof(ChargeOverrideRow)) {
    ChargeOverrideRow row;
    std::memcpy(&row, overrides.data() + at, sizeof row);
    int32_t amount = row.amount;
    if (row.id == id) return amount;
  }
  return std::nullopt;
}

// The low 16 bits of amount are the resource id, taken as signed: 33436 reads resource -32100. A
// missing resource gives no rows, and trailing bytes short of a whole row are dropped.
std::vector<WeightBreakRow> weight_breaks(ResourceAccess& resources, const ChargeEntry& entry) {
  std::vector<WeightBreakRow> rows;
  auto bytes = resources.read(static_cast<int16_t>(entry.amount & 0xFFFF));
  if (!bytes) return rows;
  rows.resize(bytes->size() / sizeof(WeightBreakRow));
  if (!rows.empty()) std::memcpy(rows.data(), bytes->data(), rows.size() * sizeof(WeightBreakRow));
  return rows;
}

// The copied length includes the NUL, which is what separates one line from the next.
void add_line(std::vector<char>& block, int* count, const char* line) {
  block.insert(block.end(), line, line + std::strlen(line) + 1);
  ++*count;
}

// One more NUL marks the end: lines A and B become A, NUL, B, NUL, NUL, and a block without lines
// is a single NUL.
void end_block(std::vector<char>& block) { block.push_back('\0'); }

// A negative break is the open-ended last row. From 1000 up the value is split at the thousands,
// so 2500 prints as 2.500, while 150 prints as 150.
void break_text(int32_t weight_break, char* out, size_t size) {
  if (weight_break < 0) {
    std::snprintf(out, size, "over");
  } else if (weight_break >= 1000) {
    std::snprintf(out, size, "%7ld.%03ld", static_cast<long>(weight_break / 1000),
                  static_cast<long>(weight_break % 1000));
  } else {
    std::snprintf(out, size, "%3ld", static_cast<long>(weight_break));
  }
}

}  // namespace

// There is no status: an unknown charge, a missing break resource or an unhandled kind all leave
// amount at 0. Overrides replace the price of the two fixed kinds only.
void chg_lookup(ResourceAccess& resources, std::span<const uint8_t> table, std::span<const uint8_t> overrides,
                int16_t id, int16_t service, int32_t quantity, int32_t* amount) {
  *amount = 0;
  std::optional<ChargeView> charge = find_charge(table, id, service);
  if (!charge) return;
  const ChargeEntry& entry = charge->entry;
  switch (entry.kind) {
    case kChargeWhenPositive:
      if (quantity <= 0) return;
      [[fallthrough]];
    case kChargeFixed:
      *amount = override_amount(overrides, id).value_or(int32_t{entry.amount});
      return;
    case kChargeWeightBreaks:
      for (const WeightBreakRow& row : weight_breaks(resources, entry)) {
        // The first row that reaches the quantity decides, so rows must be stored in ascending
        // order with any negative row last. With breaks 10, 50 and -1, quantity 10 takes the first
        // row, 11 the second and 51 the third.
        if (row.weight_break < 0 || row.weight_break >= quantity) {
          *amount = row.amount;
          return;
        }
      }
      return;
    default:
      return;
  }
}

// The empty override list makes the table's own prices apply.
void chg_lookup_any_service(ResourceAccess& resources, std::span<const uint8_t> table, int16_t id, int16_t service,
                            int32_t quantity, int32_t* amount) {
  chg_lookup(resources, table, {}, id, service, quantity, amount);
}

int16_t chg_enum(std::span<const uint8_t> table, TokenList* reply) {
  chg_walk(table, [&](const ChargeView& view) {
    const ChargeEntry& entry = view.entry;
    // A weight-break entry's amount is a resource id, not a price, so it must not be sent as a
    // value.
    if (entry.kind != kChargeWhenPositive && entry.kind != kChargeFixed) return true;
    char name[sizeof entry.name + 1] = {};
    // The buffer is one byte longer than the field, so a name that fills it still ends in a NUL.
    std::memcpy(name, entry.name, sizeof entry.name);
    tok_add_short(reply, tokens::kId, 0, entry.id);
    tok_add_string(reply, tokens::kName, name);
    tok_add_long(reply, tokens::kValue, entry.decimals, entry.amount);
    tok_add_short(reply, tokens::kAccFormat, 0, entry.acc_format);
    tok_add_short(reply, tokens::kAccLength, 0, entry.acc_length);
    return true;
  });
  return 0;
}

int16_t chg_set_value(ResourceAccess& resources, int16_t table_id, TokenList* request) {
  int16_t id = 0;
  if (tok_get_short(request, tokens::kId, 0, 0, 1, &id) == 0) return kInvalidCommand;
  auto table = resources.read(table_id);
  if (!table) return kInvalidCommand;
  // Service 0 takes the first entry with this id, whatever services it lists.
  std::optional<ChargeView> charge = find_charge(*table, id, 0);
  if (!charge || (charge->entry.kind != kChargeWhenPositive && charge->entry.kind != kChargeFixed)) {
    return kInvalidCommand;
  }
  ChargeEntry entry = charge->entry;
  int32_t value = 0;
  if (tok_get_long(request, tokens::kValue, 0, entry.decimals, 3, &value) == 0) return kInvalidCommand;
  // Each limit counts only when its flag is set, and a value equal to a limit is accepted.
  if ((entry.has_lower != 0 && value < entry.lower) || (entry.has_upper != 0 && value > entry.upper)) {
    return kOutsideRange;
  }
  entry.amount = value;
  // The entry keeps its size, so its service list and the entries after it stay where they are.
  std::memcpy(table->data() + charge->offset, &entry, sizeof entry);
  return resources.write(table_id, *table) ? 0 : kUnknownError;
}

void chg_format_amount(int16_t decimals, int32_t amount, char* out, size_t size) {
  // At most 9 places keeps the scale within range and the fraction's width bounded.
  int places = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
  int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  // Widening before negating matters for the lowest 32-bit value, which has no positive 32-bit
  // counterpart.
  int64_t magnitude = amount < 0 ? -static_cast<int64_t>(amount) : amount;
  // The sign is printed apart because the whole part may be 0: -5 with 2 decimals gives -0.05.
  const char* sign = amount < 0 ? "-" : "";
  if (places == 0) {
    std::snprintf(out, size, "%s%lld", sign, static_cast<long long>(magnitude));
  } else {
    std::snprintf(out, size, "%s%lld.%0*lld", sign, static_cast<long long>(magnitude / scale), places,
                  static_cast<long long>(magnitude % scale));
  }
}

std::vector<char> chg_report_lines(ResourceAccess& resources, std::span<const uint8_t> table, int16_t service,
                                   int* line_count) {
  std::vector<char> block;
  *line_count = 0;
  chg_walk(table, [&](const ChargeView& view) {
    const ChargeEntry& entry = view.entry;
    if (!view.applies_to(service)) return true;
    char name[sizeof entry.name + 1] = {};
    std::memcpy(name, entry.name, sizeof entry.name);
    char amount[24];
    char line[128];
    if (entry.kind == kChargeWhenPositive || entry.kind == kChargeFixed) {
      chg_format_amount(entry.decimals, entry.amount, amount, sizeof amount);
      std::snprintf(line, sizeof line, "%-*s %12s", 40, name, amount);
      add_line(block, line_count, line);
    } else if (entry.kind == kChargeWeightBreaks) {
      // The name stands as a heading without an amount and counts as a line; its breaks follow,
      // indented by 2 and padded to 38 so the amounts align with the 40-wide names.
      add_line(block, line_count, name);
      for (const WeightBreakRow& row : weight_breaks(resources, entry)) {
        char weight[24];
        break_text(row.weight_break, weight, sizeof weight);
        chg_format_amount(entry.decimals, row.amount, amount, sizeof amount);
        std::snprintf(line, sizeof line, "  %-*s %12s", 38, weight, amount);
        add_line(block, line_count, line);
      }
    }
    return true;
  });
  end_block(block);
  return block;
}

std::vector<char> chg_report_overrides(std::span<const uint8_t> overrides, std::span<const uint8_t> table,
                                       int16_t service, int* line_count) {
  std::vector<char> block;
  *line_count = 0;
  for (size_t at = 0; at + sizeof(ChargeOverrideRow) <= overrides.size(); at += sizeof(ChargeOverrideRow)) {
    ChargeOverrideRow row;
    std::memcpy(&row, overrides.data() + at, sizeof row);
    std::optional<ChargeView> charge = find_charge(table, row.id, service);
    // An override whose charge is not in the table for this service gets no line.
    if (!charge) continue;
    char name[sizeof charge->entry.name + 1] = {};
    std::memcpy(name, charge->entry.name, sizeof charge->entry.name);
    char amount[24];
    char line[128];
    chg_format_amount(2, row.amount, amount, sizeof amount);
    std::snprintf(line, sizeof line, "%-*s %12s", 40, name, amount);
    add_line(block, line_count, line);
  }
  end_block(block);
  return block;
}

}  // namespace foundation
