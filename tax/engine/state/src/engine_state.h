// The engine's process-wide state: which files are open, the merchant cache, the run date, the
// state table and the working records that the request stages share.
//
// One instance, reached through engine(); it is read and changed only under the engine guard.
#pragma once

#include <cstdint>

#include "calc_work.h"
#include "taxdata/state_row.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"

namespace taxengine {

// Per-request flags shared by the request stages and handed out by the common-data export.
struct WorkingFlags {
  uint8_t partial_basis;        // basis_percent strictly between 0 and 1
  uint8_t military;             // military address: no tax master lookups
  uint8_t state_flag_1;         // from the state's rental letter
  uint8_t state_flag_2;
  uint8_t province_tax_on_tax;  // state 52
  uint8_t province_combined;
  uint8_t a_county_found;       // the primary and secondary jurisdictions' records
  uint8_t a_local_found;
  uint8_t b_county_found;
  uint8_t b_local_found;
  uint8_t product_found;        // a product record decided the line's tax
  uint8_t spare[25];
};
static_assert(sizeof(WorkingFlags) == 36);

// The points whose tax master records a request locates.
enum class Point { ship_to, ship_from, order_origin, order_accept };
inline constexpr int kPoints = 4;

// The state tax master's county and local flags of a state (binary; 0 in both: the state has
// no county or local records).
struct StateTaxes {
  uint8_t county = 0;
  uint8_t local = 0;
  bool any() const { return county != 0 || local != 0; }
};

// What the common-data export keeps between the dispatcher's save and the caller's fetch.
struct CommonDataSlots {
  taxdata::TCTaxMst county_a;
  taxdata::TCTaxMst county_b;
  taxdata::TLTaxMst local_a;
  taxdata::TLTaxMst local_b;
  bool saved = false;
};

struct EngineState {
  int32_t guard_count = 0;  // see guard.h
  bool nexus_open = false;
  bool prodconv_open = false;
  bool tax_masters_open = false;
  bool products_open = false;
  int32_t engine_open_count = 0;
  bool errors_enabled = false;

  // Merchant cache.
  char cached_company[20] = {};
  char cached_location[13] = {};
  char cached_division[20] = {};
  char cached_cost_center[10] = {};
  char audit_name[21] = {};

  char user_product_code[25] = {};
  char run_date[8] = {};

  // Located tax master records, one county and one local record per point.
  taxdata::TCTaxMst county[kPoints] = {};
  taxdata::TLTaxMst local[kPoints] = {};
  bool county_found[kPoints] = {};
  bool local_found[kPoints] = {};
  FederalRates federal_rates = {};
  // The records of jurisdictions A (primary) and B (secondary); null when not chosen.
  taxdata::TCTaxMst* county_a = nullptr;
  taxdata::TCTaxMst* county_b = nullptr;
  taxdata::TLTaxMst* local_a = nullptr;
  taxdata::TLTaxMst* local_b = nullptr;

  WorkingFlags flags = {};
  // The line's state number and each point's, 0 when not known.
  int line_state = 0;
  int point_state[kPoints] = {};
  // The computation's working gross amount and its state code letter.
  double work_gross = 0.0;
  char state_letter = ' ';
  CalcWork work;

  taxdata::StateTable states = {};
  taxdata::CustomerTypeTable customer_types = {};
  StateTaxes state_taxes[taxdata::kStateRows] = {};

  CommonDataSlots common = {};
};

EngineState& engine();

// The line's row of the state table (row 0 when the line's state is not known).
inline const taxdata::StateRow& line_row(const EngineState& s) {
  const int n = s.line_state > 0 && s.line_state < taxdata::kStateRows ? s.line_state : 0;
  return s.states[n];
}

}  // namespace taxengine
