// The computation driver, the gross preparation and the level taxes of calculation type 'G'.
#include "tax_compute.h"

#include <cstring>

#include "audit_record.h"
#include "backward_calcs.h"
#include "judge.h"
#include "taxdata/field.h"
#include "levels.h"
#include "line_results.h"
#include "product_step.h"
#include "rate_selection.h"
#include "round5.h"
#include "state_rules.h"

namespace taxengine {
namespace {

// Runs one line through the whole tax calculation. taxcalc_compute clears the work area, settles
// the certificates and, for type 'G', builds a basis for each level; rates are then selected,
// taxes multiplied out, and the product step, full exemption and state rules applied in that
// order. Types 'T' and 'E' finish from the tax amount or the overrides instead. The steps share
// s.work and the parameter block and rely on flags and bases left by earlier ones. Per-unit
// amounts are turned back into the line's before the results are finished and audited.
constexpr int kCanada = 52;

// State to secondary city, the levels that exemptions and certificates speak of.
constexpr Level kSix[] = {Level::state,     Level::county,     Level::city,
                          Level::sec_state, Level::sec_county, Level::sec_city};

bool has_override(const Tax010Parm& p, Level l) { return override_amount(p, l) > 0.0 || override_percent(p, l) > 0.0f; }

bool cert_given(const Tax010Parm& p, int which) { return !taxdata::field_is_blank(p.exempt_cert[which]); }

// Which certificates the line has; a state certificate stands for the county and city outside
// state 52, and for the city in state 52 when the province combines its taxes.
void decide_certificates(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  w.cert_state = cert_given(p, QLT_CERT_STATE);
  w.cert_county = cert_given(p, QLT_CERT_COUNTY);
  w.cert_city = cert_given(p, QLT_CERT_CITY);
  auto& certs = p.exempt_cert;
  const bool canada = s.line_state == kCanada;
  if (!w.cert_state) {
    // With combined province taxes the city follows the state field alone, so a city certificate
    // without a state one is wiped from the parameter block.
    if (canada && s.flags.province_combined && w.cert_city) {
      std::memset(certs[QLT_CERT_CITY], ' ', sizeof certs[QLT_CERT_CITY]);
      w.cert_city = false;
    }
  } else if (canada) {
    if (s.flags.province_combined) {
      std::memcpy(certs[QLT_CERT_CITY], certs[QLT_CERT_STATE], sizeof certs[QLT_CERT_CITY]);
      w.cert_city = true;
    }
  } else {
    if (!w.cert_county) std::memcpy(certs[QLT_CERT_COUNTY], certs[QLT_CERT_STATE], sizeof certs[QLT_CERT_COUNTY]);
    if (!w.cert_city) std::memcpy(certs[QLT_CERT_CITY], certs[QLT_CERT_STATE], sizeof certs[QLT_CERT_CITY]);
    w.cert_county = w.cert_city = true;
  }
}

bool all_fixed(const CalcWork& w) {
  for (Level l : {Level::state, Level::county, Level::city, Level::sec_county, Level::sec_city})
    if (!w.fixed_flag[level_index(l)]) return false;
  return true;
}

// Every level of the six is exempt in full, except those with an override.
void exempt_in_full(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  bool all_overridden = true;
  for (Level l : kSix) all_overridden = all_overridden && w.override_flag[level_index(l)];
  const bool by_letter = w.all_exempt && level_type(p, Level::state) == 'C';
  // Goes on only with a product code, and then needs either all three certificates with state type
  // 'C' or every level in all_fixed fixed.
  if (all_overridden || taxdata::field_is_blank(p.product_code) || !(by_letter || all_fixed(w))) return;
  const double amount = p.gross_amount + (line_row(s).freight_taxable ? p.freight_amount : 0.0);
  for (Level l : {Level::state, Level::county, Level::city, Level::sec_county, Level::sec_city, Level::sec_state}) {
    if (w.override_flag[level_index(l)]) continue;
    set_exempt_amount(p, l, amount);
    set_level_tax(p, l, 0.0);
    w.basis_of(l) = 0.0;
  }
  p.exempt_all = 1;
}

bool any_tax(const Tax010Parm& p) {
  for (double tax : p.level_tax)
    if (tax != 0.0) return true;
  return false;
}

double state_tax_of(const EngineState& s, const Tax010Parm& p, double rate, double basis) {
  const char letter = p.level_type[level_index(Level::state)];
  if (s.line_state == kCanada) {
    const double unexempt = p.gross_amount + p.freight_amount - exempt_amount(p, Level::state);
    if (unexempt > -taxdata::kTolerance && unexempt < taxdata::kTolerance && p.tax_amount == 0.0) return 0.0;
    return round5(rate) * basis;
  }
  // The tax is itself taxed here: a rate of 0.05 on 100 gives 0.05 times 1.05 times 100, or 5.25.
  if ((s.line_state == 1 && letter == 'R') || (s.line_state == 12 && letter != 'C'))
    return round5(rate) * round5(rate + 1.0) * basis;
  return round5(rate) * basis;
}

}  // namespace

void taxcalc_prepare_gross(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  const taxdata::StateRow& row = line_row(s);
  const double base = p.gross_amount + (row.freight_taxable ? p.freight_amount : 0.0);
  const bool per_unit = w.items > 0.0 && row.per_item;
  // A gross of 90 with 30 of taxable freight on 3 items makes a taxable amount of 40 per unit.
  w.taxable = per_unit ? base / w.items : base;

  auto certify = [&](Level l) {
    if (w.fixed_flag[level_index(l)] || override_amount(p, l) != 0.0 || override_percent(p, l) != 0.0f) return;
    level_exempt(p, l) = 1;
    set_exempt_amount(p, l, base);
  };
  if (w.cert_state) certify(Level::state), certify(Level::sec_state);
  if (w.cert_county) certify(Level::county), certify(Level::sec_county);
  if (w.cert_city) certify(Level::city), certify(Level::sec_city);

  const double state_exempt = exempt_amount(p, Level::state);
  if (state_exempt != 0.0) {
    auto unset = [&](Level l) { return exempt_amount(p, l) == 0.0; };
    auto untouched = [&](Level l) {
      return unset(l) && override_amount(p, l) == 0.0 && override_percent(p, l) == 0.0f;
    };
    // Without exempt_all the state's exempt amount reaches only levels already flagged exempt that
    // have no amount; with it, unflagged levels can take it too. An amount already set is kept.
    if (!p.exempt_all) {
      for (Level l : {Level::federal, Level::county, Level::city, Level::district, Level::sec_state, Level::sec_county,
                      Level::sec_city})
        if (level_exempt(p, l) && unset(l)) set_exempt_amount(p, l, state_exempt);
    } else {
      if (untouched(Level::county)) set_exempt_amount(p, Level::county, state_exempt);
      if (untouched(Level::city)) set_exempt_amount(p, Level::city, state_exempt);
      if (unset(Level::sec_state)) set_exempt_amount(p, Level::sec_state, state_exempt);
      if (unset(Level::sec_county) && override_amount(p, Level::sec_state) == 0.0)
        set_exempt_amount(p, Level::sec_county, state_exempt);
      if (unset(Level::sec_city) && override_amount(p, Level::sec_city) == 0.0)
        set_exempt_amount(p, Level::sec_city, state_exempt);
    }
  }
  // An amount alone makes a level exempt. This has to come before the loop below, which without
  // exempt_all subtracts amounts only where the flag is set.
  for (Level l : kAllLevels)
    if (exempt_amount(p, l) != 0.0) level_exempt(p, l) = 1;

  for (Level l : kAllLevels) {
    if (level_exempt(p, l) || p.exempt_all) {
      // Exempt amounts are for the whole line, so 30 on 3 items takes 10 from each unit's basis.
      const double unit = per_unit ? exempt_amount(p, l) / w.items : exempt_amount(p, l);
      w.exempt_unit_of(l) = unit;
      w.basis_of(l) = w.taxable - unit;
    } else {
      w.basis_of(l) = w.taxable;
    }
  }
  if (s.flags.partial_basis) {
    // basis_percent works as a fraction: 0.5 turns a taxable 100 with 20 exempt into a basis of
    // 40, and the exempt part is reset to 60 so that both still add up.
    const double factor = round5(p.basis_percent);
    for (Level l : kAllLevels) {
      w.basis_of(l) *= factor;
      w.exempt_unit_of(l) = w.taxable - w.basis_of(l);
    }
  }
}

void taxcalc_level_taxes(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  bool none_taxed = true;
  for (Level l : kSix) none_taxed = none_taxed && level_not_taxed(p, l);
  if (p.no_tax_all || none_taxed) {
    // Stops taxcalc_state_rules from changing a line on which nothing is taxed.
    w.rate_override = true;
    for (Level l : kSix) set_exempt_amount(p, l, p.gross_amount);
    return;
  }
  // The state comes before the city because a tax-on-tax city reads the state tax.
  for (Level l : {Level::federal, Level::state, Level::county, Level::city, Level::sec_county, Level::sec_city}) {
    const double rate = level_rate(p, l);
    // An override brings a level back even when it is marked as not taxed, provided its rate is
    // not zero.
    if ((level_not_taxed(p, l) && !(override_amount(p, l) != 0.0 || override_percent(p, l) != 0.0f)) || rate == 0.0)
      continue;
    const double basis = w.basis_of(l);
    double tax = round5(rate) * basis;
    if (l == Level::state) {
      tax = state_tax_of(s, p, rate, basis);
    } else if (l == Level::city && s.line_state == kCanada && s.flags.province_tax_on_tax &&
               override_amount(p, Level::city) == 0.0) {
      // With 5 of state tax on a basis of 100, a city rate of 0.08 gives 8.40.
      tax = round5(rate) * (level_tax(p, Level::state) + basis);
    }
    set_level_tax(p, l, tax);
  }
}

bool taxcalc_compute(EngineState& s, Tax010Parm& p, JurisBlock& j, int32_t mode) {
  // Keeps the amounts as they came in, since later steps may overwrite them; type 'E' puts them
  // back.
  double saved_exempt[6];
  for (int i = 0; i < 6; ++i) saved_exempt[i] = exempt_amount(p, kSix[i]);
  const int32_t saved_items = p.item_count;

  // Drops every flag and basis of the line before; must stay ahead of decide_certificates, which
  // already writes here.
  s.work = CalcWork{};
  CalcWork& w = s.work;
  decide_certificates(s, p);
  if (p.item_mode == 'I') p.item_count = 0;
  w.items = taxdata::round_to_places(p.item_count, 0);
  level_not_taxed(p, Level::federal) = 1;
  level_not_taxed(p, Level::district) = 1;
  if (w.cert_state && w.cert_county && w.cert_city) {
    w.all_exempt = true;
    p.exempt_all = 1;
  }

  if (p.calc_type == 'G') {
    // The flags come before taxcalc_prepare_gross because its certificate step reads them.
    for (Level l : kAllLevels) {
      const int i = level_index(l);
      w.override_flag[i] = has_override(p, l);
      w.fixed_flag[i] = w.override_flag[i] || level_not_taxed(p, l) || p.no_tax_all;
    }
    taxcalc_prepare_gross(s, p);
  }
  taxcalc_select_rates(s, p);
  if (p.calc_type == 'G') taxcalc_level_taxes(s, p);
  float saved_rates[8];
  std::memcpy(saved_rates, p.level_rate, sizeof saved_rates);
  if (taxcalc_wants_product_step(s, p)) taxcalc_product_step(s, p);

  exempt_in_full(s, p);
  // Type 'T' goes on with the selected rates, whatever the product step made of them.
  if (p.calc_type == 'T') std::memcpy(p.level_rate, saved_rates, sizeof saved_rates);
  if (any_tax(p)) taxcalc_state_rules(s, p);

  const taxdata::StateRow& row = line_row(s);
  if (p.calc_type == 'T') {
    taxcalc_from_tax_amount(s, p);
  } else if (p.calc_type == 'E') {
    for (int i = 0; i < 6; ++i) set_exempt_amount(p, kSix[i], saved_exempt[i]);
    taxcalc_from_overrides(p);
  } else if (w.items > 0.0 && row.per_item) {
    // The state rules have seen one unit's amounts up to here. A unit tax of 2 on a basis of 40
    // becomes 6 on 120 for 3 items.
    for (Level l : kAllLevels) {
      set_level_tax(p, l, level_tax(p, l) * w.items);
      w.basis_of(l) *= w.items;
    }
    w.taxable *= w.items;
  }

  finish_levels(s, p, saved_items);
  s.work_gross = w.taxable;
  s.state_letter = audit_state_rule_code(s, p);

  bool audited = true;
  if (p.audit_flag && judge(s, p.return_code)) audited = audit_build_and_write(s, p, j);
  // Cleared after the audit step, which therefore runs with these rates still in place.
  for (Level l : kAllLevels)
    if (w.zero_tax[level_index(l)]) set_level_rate(p, l, 0.0f);
  if (!audited) return false;
  // In these two modes the return code decides the result; in others only a failed audit makes it
  // false.
  if (mode == QLT_MODE_TAX || mode == QLT_MODE_BOTH) return p.return_code == 0;
  return true;
}

}  // namespace taxengine
