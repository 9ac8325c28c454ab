// Accessorial charge tables of a carrier, kept as resources: looking a charge up while rating,
// listing the charges, changing an amount within its limits, and the report lines.
//
// A charge-table resource holds entries of 103 + 2n bytes back to back, ended by an id of 0:
// ChargeEntry followed by n 16-bit service ids the charge applies to. Kind 2 charges take their
// amount from a weight-break resource of 8-byte rows (break in thousandths of a pound, negative
// for no upper end; amount). An override resource holds 6-byte rows (charge id, amount) that
// replace the amounts of kind 1 and 3 charges. Amounts are whole numbers with the entry's
// decimals. Little-endian throughout; an entry that runs past the bytes ends the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"

struct TokenList;

namespace foundation {

enum ChargeKind : int16_t {
  kChargeWhenPositive = 1,  // the amount when the quantity is positive
  kChargeWeightBreaks = 2,  // the amount of the weight-break row that covers the quantity
  kChargeFixed = 3,
};

#pragma pack(push, 1)
struct ChargeEntry {
  int16_t id;
  char name[41];
  int16_t kind;
  int32_t amount;  // kinds 1 and 3; kind 2: the weight-break resource id in its low 16 bits
  uint8_t spare1[4];
  int16_t acc_format;  // sent as 225 ACCFORMAT
  int16_t acc_length;  // sent as 224 ACCLENGTH
  int16_t decimals;
  int16_t has_lower;
  int32_t lower;
  int16_t has_upper;
  int32_t upper;
  uint8_t spare2[30];
  int16_t service_count;
};
struct WeightBreakRow {
  int32_t weight_break;
  int32_t amount;
};
struct ChargeOverrideRow {
  int16_t id;
  int32_t amount;
};
#pragma pack(pop)
static_assert(sizeof(ChargeEntry) == 103);
static_assert(offsetof(ChargeEntry, kind) == 43);
static_assert(offsetof(ChargeEntry, acc_format) == 53);
static_assert(offsetof(ChargeEntry, upper) == 67);
static_assert(offsetof(ChargeEntry, service_count) == 101);
static_assert(sizeof(WeightBreakRow) == 8);
static_assert(sizeof(ChargeOverrideRow) == 6);

// The amount of charge id for a service (0: any) and quantity; 0 when nothing applies. Kind 2
// reads its weight-break resource through resources.
void chg_lookup(ResourceAccess& resources, std::span<const uint8_t> table, std::span<const uint8_t> overrides,
                int16_t id, int16_t service, int32_t quantity, int32_t* amount);
// The same without overrides.
void chg_lookup_any_service(ResourceAccess& resources, std::span<const uint8_t> table, int16_t id, int16_t service,
                            int32_t quantity, int32_t* amount);

// Per charge of kind 1 or 3: 118 ID, 119 NAME, 166 VALUE, 225 ACCFORMAT, 224 ACCLENGTH. 0.
[[nodiscard]] int16_t chg_enum(std::span<const uint8_t> table, TokenList* reply);
// The charge of 118 ID takes 166 VALUE when it lies within its limits, and table resource
// table_id is saved: 0, 3 (no such charge of kind 1 or 3, or no value), 263 (outside the
// limits), 999 (the table could not be saved).
[[nodiscard]] int16_t chg_set_value(ResourceAccess& resources, int16_t table_id, TokenList* request);

// The amount as decimal text with decimals digits after the point ("-0.05").
void chg_format_amount(int16_t decimals, int32_t amount, char* out, size_t size);

// The report of the charges for a service (0: all): lines each ended by a NUL, the block by an
// empty line.
std::vector<char> chg_report_lines(ResourceAccess& resources, std::span<const uint8_t> table, int16_t service,
                                   int* line_count);
// One line per overridden charge with the override amount.
std::vector<char> chg_report_overrides(std::span<const uint8_t> overrides, std::span<const uint8_t> table,
                                       int16_t service, int* line_count);

}  // namespace foundation
