// The state rules' dispatch, the rules of the states that need no table, and the maximum
// combined rate.
#include "state_rules.h"

#include <cstring>

#include "taxdata/field.h"
#include "round5.h"
#include "state44_districts.h"
#include "state_rule_steps.h"

namespace taxengine {
namespace {

// Freight's share of one unit's basis, for the rules that leave freight outside their caps.
double freight_part(const EngineState& s, const Tax010Parm& p, bool always_split) {
  const taxdata::StateRow& row = line_row(s);
  if (!row.freight_taxable) return 0.0;
  const double items = s.work.items;
  // Freight of 30 on 3 items is 10 when the state works per item or always_split is set; with less
  // than one item it stays 30, which also avoids a division by zero.
  if (items < 1.0 || (!always_split && !row.per_item)) return p.freight_amount;
  return p.freight_amount / items;
}

void state6_rules(EngineState& s, Tax010Parm& p) {
  const char code = s.county_b != nullptr ? s.county_b->exception_code : ' ';
  if (code != '1' || level_type(p, Level::sec_county) == 'S') return;
  set_level_tax(p, Level::sec_county, 0.0);
  s.work.basis_of(Level::sec_county) = 0.0;
  set_level_code(p, Level::sec_county, kCappedCode);
}

void state10_rules(EngineState& s, Tax010Parm& p) {
  double& basis = s.work.basis_of(Level::county);
  // Letter '1' taxes 5000 plus freight: a basis of 6100 with 100 of taxed freight and no items is
  // cut to 5100, so at 0.01 the tax is 51.
  if (a_county_letter(s) != '1' || !(basis - p.freight_amount > 5000.0)) return;
  const double capped = freight_part(s, p, false) + 5000.0;
  set_level_tax(p, Level::county, round5(level_rate(p, Level::county)) * capped);
  basis = capped;
  set_level_code(p, Level::county, kCappedCode);
}

void state26_rules(EngineState& s, Tax010Parm& p) {
  // The county gives way wherever the city has a rate. Clearing the rate here, before the
  // combined-rate check, keeps the county out of that sum.
  if (a_county_letter(s) != '1' || !(level_rate(p, Level::city) > 0.0f)) return;
  set_level_rate(p, Level::county, 0.0f);
  set_level_tax(p, Level::county, 0.0);
  s.work.basis_of(Level::county) = 0.0;
  set_level_code(p, Level::county, kCappedCode);
}

float state33_max_rate(char code) {
  switch (code) {
    case '1': return 0.0825f;
    case '2': return 0.08f;
    case '3': return 0.075f;
    case '4': return 0.0725f;
    case '5': return 0.085f;
    case '6': return 0.0775f;
    default: return 0.07f;
  }
}

// The maximum stays in the state table for the state's next lines.
void state33_rules(EngineState& s) {
  const char local = a_local_letter(s);
  // A local letter from '1' to '6' wins; otherwise the county letter decides, and one outside the
  // list gives 0.07.
  const char code = local >= '1' && local <= '6' ? local : a_county_letter(s);
  s.states[s.line_state].max_rate = state33_max_rate(code);
}

void state35_rules(EngineState& s, Tax010Parm& p) {
  if (s.work.items > 0.0) {
    set_level_code(p, Level::city, kPerItemCode);
    return;
  }
  double& basis = s.work.basis_of(Level::city);
  const double rate = round5(level_rate(p, Level::city));
  if (a_local_letter(s) == '1') {
    if (level_tax(p, Level::city) > 25.0) {
      set_level_tax(p, Level::city, 25.0);
      // Works the basis back from the capped tax, so 25 at 0.005 gives 5000; a zero rate would
      // divide by zero.
      basis = rate != 0.0 ? round2(25.0 / rate) : 0.0;
      set_level_code(p, Level::city, kCappedCode);
    }
  } else if (basis > 2500.0) {
    set_level_tax(p, Level::city, rate * 2500.0);
    basis = 2500.0;
    set_level_code(p, Level::city, kCappedCode);
  }
}

void state43_rules(EngineState& s, Tax010Parm& p) {
  if (level_tax(p, Level::county) == 0.0 && level_tax(p, Level::city) == 0.0) return;
  CalcWork& w = s.work;
  const double v = freight_part(s, p, true);
  // The local letter overrides the county's: '1' or '2' there decides, and any other leaves the
  // county's choice, where all but '2' mean a single article.
  bool single_article = a_county_letter(s) != '2';
  if (a_local_letter(s) == '1') single_article = true;
  if (a_local_letter(s) == '2') single_article = false;
  const double county_rate = round5(level_rate(p, Level::county));
  const double city_rate = round5(level_rate(p, Level::city));
  double& county_basis = w.basis_of(Level::county);
  double& city_basis = w.basis_of(Level::city);

  if (single_article) {
    const double cap = std::memcmp(p.invoice_date, "19900401", 8) < 0 ? 1100.0 : 1600.0;
    // The county basis alone decides, and both levels then share one basis: 2000 with 100 of
    // freight is 1900 without it, above 1600, so both become 1700.
    if (county_basis - v > cap) {
      county_basis = city_basis = cap + v;
      set_level_tax(p, Level::county, county_rate * (cap + v));
      set_level_tax(p, Level::city, city_rate * (cap + v));
      set_level_code(p, Level::county, kCappedCode);
      set_level_code(p, Level::city, kCappedCode);
    }
    return;
  }
  // The freight parts are taxed outside the combined local cap of 7.50.
  double freight_city = 0.0;
  double freight_county = 0.0;
  // A level that is not taxed or has a certificate gets no freight part. A state certificate
  // counts too, as decide_certificates has copied it into the blank local fields.
  if (!level_not_taxed(p, Level::city) && taxdata::field_is_blank(p.exempt_cert[QLT_CERT_CITY])) {
    freight_city = city_rate * v;
    if (v <= city_basis) set_level_tax(p, Level::city, (city_basis - v) * city_rate);
    set_level_code(p, Level::city, kCappedCode);
  }
  if (!level_not_taxed(p, Level::county) && taxdata::field_is_blank(p.exempt_cert[QLT_CERT_COUNTY])) {
    freight_county = county_rate * v;
    if (v <= county_basis) set_level_tax(p, Level::county, (county_basis - v) * county_rate);
    set_level_code(p, Level::county, kCappedCode);
  }
  constexpr double kLocalCap = 7.5;
  const double county_tax = level_tax(p, Level::county);
  // The county uses up the cap first: taxes of 5 and 4 leave the city 2.50, and a county tax of 9
  // leaves it nothing.
  if (county_tax > kLocalCap) {
    set_level_tax(p, Level::county, kLocalCap);
    set_level_code(p, Level::county, kCappedCode);
    set_level_tax(p, Level::city, 0.0);
  } else if (county_tax + level_tax(p, Level::city) > kLocalCap) {
    set_level_tax(p, Level::city, kLocalCap - county_tax);
    set_level_code(p, Level::city, kCappedCode);
  }
  // Added after the cap, so the two taxes together can come to more than 7.50.
  set_level_tax(p, Level::county, level_tax(p, Level::county) + freight_county);
  set_level_tax(p, Level::city, level_tax(p, Level::city) + freight_city);
}

void state45_rules(EngineState& s, Tax010Parm& p) {
  double& basis = s.work.basis_of(Level::city);
  // The tolerance lets a basis of exactly 2500 count; from there the whole city tax goes, not just
  // the part above.
  if (a_local_letter(s) != '1' || !(basis > 2500.0 - taxdata::kTolerance)) return;
  set_level_code(p, Level::city, kCappedCode);
  set_level_tax(p, Level::city, 0.0);
  set_level_rate(p, Level::city, 0.0f);
  basis = 0.0;
}

}  // namespace

void taxcalc_state_rules(EngineState& s, Tax010Parm& p) {
  // taxcalc_level_taxes also sets this flag when nothing on the line is taxed.
  if (s.work.rate_override) return;
  const bool gross = p.calc_type == 'G';
  switch (s.line_state) {
    case 2: if (gross) state2_rules(s, p); break;
    case 3: if (gross) state3_rules(s, p); break;
    case 4: if (gross) state4_rules(s, p); break;
    case 6: if (gross) state6_rules(s, p); break;
    case 10: if (gross) state10_rules(s, p); break;
    case 26: state26_rules(s, p); break;
    case 33: state33_rules(s); break;
    case 35: if (gross) state35_rules(s, p); break;
    case 43: if (gross) state43_rules(s, p); break;
    case 44: taxcalc_state44_rules(s, p); break;
    case 45: if (gross) state45_rules(s, p); break;
    default: break;
  }
  // Comes last because the rules above can change the rates it adds up and, for state 33, the
  // maximum.
  taxcalc_max_combined_rate(s, p);
}

void taxcalc_max_combined_rate(EngineState& s, Tax010Parm& p) {
  const auto rate = [&](Level l) { return static_cast<double>(level_rate(p, l)); };
  const double others = rate(Level::federal) + rate(Level::state) + rate(Level::city) + rate(Level::sec_county) +
                        rate(Level::sec_city) + rate(Level::sec_state);
  const double sum = round5(rate(Level::county) + others);
  const double max_rate = line_row(s).max_rate;
  if (!(sum - max_rate > taxdata::kTolerance)) return;
  // With a maximum of 0.08, a state rate of 0.06, city 0.015 and county 0.01, the sum is 0.085 and
  // the county keeps 0.005.
  double county = round5(max_rate - rate(Level::federal) - rate(Level::state) - rate(Level::city) -
                         rate(Level::sec_county) - rate(Level::sec_city) - rate(Level::sec_state));
  // Below zero when the other levels alone pass the maximum; they are not cut here.
  if (county < 0.0) county = 0.0;
  set_level_rate(p, Level::county, static_cast<float>(county));
  // A county rate of zero clears the tax for every calculation type, while a reduced rate reworks
  // it for 'G' alone.
  if (county == 0.0) {
    set_level_tax(p, Level::county, 0.0);
  } else if (p.calc_type == 'G') {
    set_level_tax(p, Level::county, round5(county) * s.work.basis_of(Level::county));
    set_level_code(p, Level::county, kCappedCode);
  }
}

}  // namespace taxengine
