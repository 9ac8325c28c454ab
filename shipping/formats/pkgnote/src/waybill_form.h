// The waybill's form: the printer's advance to the form, then one grid page of 31 rows filled
// from the shipment's summary, then a new form.
#pragma once

#include <cstdint>

#include "foundation/tm/tm_file.h"
#include "waybill_summary.h"

struct TokenList;

namespace pkgnote {

inline constexpr int16_t kStock993 = 1008;  // "UPS Waybill (9/93)"
inline constexpr int16_t kStock295 = 1010;  // "UPS Waybill (2/95)"

struct WaybillPrinter {
  int16_t model;
  int16_t stock;
  int16_t columns;  // the widest line in normal print
};

void write_waybill(const WaybillSummary& summary, const WaybillPrinter& printer, const TransactionFile& file,
                   TokenList* reply);

}  // namespace pkgnote
