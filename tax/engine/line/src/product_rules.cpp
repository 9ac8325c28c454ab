// The amount rules of the product records.
#include "product_rules.h"

#include <algorithm>
#include <cstring>

#include "taxdata/field.h"
#include "round5.h"

namespace taxengine {
namespace {

constexpr int kCodeUnder = 35;
constexpr int kCodeOver = 36;
constexpr int kCodeNoItems = 37;

template <typename Record>
ProductRule rule_by_date(const Tax010Parm& p, const Record& r) {
  const bool current = std::memcmp(p.invoice_date, r.max_effective_date, 8) >= 0;
  const char* code = current ? r.max_tax_code : r.prior_max_tax_code;
  const int number = taxdata::field_to_int(code, 2);
  return {current ? r.max_tax : r.prior_max_tax, current ? r.max_taxable : r.prior_max_taxable,
          current ? r.max_rate_1 : r.prior_max_rate_1, number < 0 ? 0 : number};
}

// The certificate of the level's kind: state, county (and secondary county) or city.
bool certificate_given(const Tax010Parm& p, Level level) {
  const int which = level == Level::state                                    ? QLT_CERT_STATE
                    : level == Level::county || level == Level::sec_county ? QLT_CERT_COUNTY
                                                                              : QLT_CERT_CITY;
  return !taxdata::field_is_blank(p.exempt_cert[which]);
}

constexpr Level kSix[] = {Level::state,     Level::county,     Level::city,
                          Level::sec_state, Level::sec_county, Level::sec_city};

bool needs_items(int code) { return code == 1 || code == 3 || code == 4 || code == 8; }

bool apply_rule(EngineState& s, Tax010Parm& p, const ProductRule& rule, Level level, double& exempt) {
  CalcWork& w = s.work;
  const bool per_item = line_row(s).per_item;
  const double items = per_item ? 1.0 : w.items;
  if (needs_items(rule.code) && w.items <= 0.0) {
    set_level_code(p, level, kCodeNoItems);
    return false;
  }
  const double basis = w.basis_of(level);
  const double rate = round5(level_rate(p, level));
  switch (rule.code) {
    case 1: {  // only the excess over amount 2 a unit is taxed
      exempt = std::min(basis, rule.amount_2 * items);
      set_level_tax(p, level, rate * (basis - exempt));
      return true;
    }
    case 2:  // exempt from amount 2 on
      if (basis < rule.amount_2) return false;
      exempt = basis;
      set_level_tax(p, level, 0.0);
      return true;
    case 3:  // the tax a unit is capped at amount 1
      if (level_tax(p, level) <= rule.amount_1 * items) return false;
      set_level_tax(p, level, rule.amount_1 * items);
      return true;
    case 4:  // exempt up to a unit price of amount 2
      if (p.gross_amount / w.items > rule.amount_2) return false;
      exempt = basis;
      set_level_tax(p, level, 0.0);
      return true;
    case 5:  // exempt with a certificate
      if (!certificate_given(p, level)) return false;
      if (s.line_state == 14) {
        for (Level l : kSix) set_level_tax(p, l, 0.0);
      } else {
        set_level_tax(p, level, 0.0);
      }
      exempt = basis;
      return true;
    case 6:  // the basis at the rule's own rate
      set_level_rate(p, level, rule.value);
      set_level_tax(p, level, round5(rule.value) * basis);
      return true;
    case 9:  // a certificate exempts every level
      if (!certificate_given(p, level)) return false;
      for (Level l : kSix) {
        set_level_tax(p, l, 0.0);
        set_level_code(p, l, kCodeOver);
      }
      exempt = basis;
      return true;
    case 10:  // a share of the basis at the level's own rate
      set_level_tax(p, level, rate * basis * rule.value);
      return true;
    case 7:  // a rate of its own above amount 1
      if (basis <= rule.amount_1) return false;
      set_level_rate(p, level, rule.value);
      set_level_tax(p, level, round5(rule.value) * basis);
      return true;
    case 8:  // taxed only up to amount 2 a unit
      if (basis <= rule.amount_2 * items) {
        set_level_code(p, level, kCodeUnder);
        return false;
      }
      exempt = basis - rule.amount_2 * items;
      set_level_tax(p, level, rate * rule.amount_2 * items);
      set_level_code(p, level, kCodeOver);
      return true;
    case 11:  // the secondary state at the rule's rate
      set_level_rate(p, Level::sec_state, rule.value);
      set_level_code(p, Level::sec_state, kCodeOver);
      return true;
    case 12: {  // a secondary state tax of amount 1 for every volume unit
      const int units = taxdata::field_to_int(p.volume + sizeof p.volume - 3, 3);
      set_level_tax(p, Level::sec_state, (units > 0 ? units : 1) * rule.amount_1);
      return true;
    }
    case 13:
    case 14: {  // no level above the rule's rate
      const char skipped = rule.code == 13 ? 'U' : 'S';
      bool lowered = false;
      for (Level l : {Level::state, Level::county, Level::city}) {
        if (p.level_type[level_index(l)] == skipped || level_not_taxed(p, l) || level_rate(p, l) <= rule.value) continue;
        set_level_rate(p, l, rule.value);
        set_level_tax(p, l, round5(rule.value) * w.basis_of(l));
        set_level_code(p, l, kCodeOver);
        lowered = true;
      }
      return lowered;
    }
    default: return false;
  }
}

}  // namespace

ProductRule product_rule_of(const Tax010Parm& p, const taxdata::ProdStPF& r) { return rule_by_date(p, r); }
ProductRule product_rule_of(const Tax010Parm& p, const taxdata::ProdCnPF& r) { return rule_by_date(p, r); }
ProductRule product_rule_of(const Tax010Parm& p, const taxdata::ProdLoPF& r) { return rule_by_date(p, r); }

// The level's basis loses what the rule exempts.
bool taxcalc_apply_product_rule(EngineState& s, Tax010Parm& p, const ProductRule& rule, Level level, double& exempt) {
  exempt = 0.0;
  const bool applied = apply_rule(s, p, rule, level, exempt);
  if (applied) s.work.basis_of(level) -= exempt;
  return applied;
}

}  // namespace taxengine
