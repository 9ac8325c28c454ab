// Types 'T' and 'E'.
#include "backward_calcs.h"

#include <cstring>

#include "taxdata/field.h"
#include "levels.h"
#include "round5.h"

namespace taxengine {
namespace {

// Turns known taxes back into amounts. The first calculation divides the line's tax by one
// combined rate, multiplies the quotient back by the level rates and lets the state take the
// remainder. The second goes level by level and divides each override tax by that level's rate.
// Both read their rates from the parameter block, so the rates have to be in place before the
// call.
constexpr int kCanada = 52;

bool is_transit_county(const char* county_code) {
  return std::memcmp(county_code, "073", 3) == 0 || std::memcmp(county_code, "053", 3) == 0;
}

// Whether the secondary city's tax is taken off rather than added: a secondary city that is the
// primary one in county 073 or 053, or a secondary county 073 or 053.
bool secondary_city_subtracts(const Tax010Parm& p) {
  // A blank secondary city counts as the primary one, so it follows the primary county.
  const bool same_city = taxdata::field_is_blank(p.sec_city_name) || std::memcmp(p.sec_city_name, p.city_name, 26) == 0;
  return (same_city && is_transit_county(p.county_code)) || is_transit_county(p.sec_county_code);
}

}  // namespace

void taxcalc_from_tax_amount(EngineState& s, Tax010Parm& p) {
  double rate[8];
  for (Level l : kAllLevels) {
    const bool zero = p.no_tax_all || level_not_taxed(p, l);
    // The zeroed rates live in a local array; the block keeps the rates of levels that are not
    // taxed.
    rate[level_index(l)] = zero ? 0.0 : static_cast<double>(level_rate(p, l));
  }
  auto r = [&](Level l) { return rate[level_index(l)]; };
  const int st = s.line_state;
  const char letter = p.level_type[level_index(Level::state)];
  const bool tax_on_tax = st == kCanada && s.flags.province_tax_on_tax;
  double state = r(Level::state);
  // The state's tax is itself taxed here: 0.05 becomes 0.05 * 0.05 + 0.05 = 0.0525. The split
  // below uses the plain 0.05, and the remainder step brings in the other 0.0025.
  if ((st == 12 && letter != 'C') || (st == 1 && letter == 'R'))
    state = state * state + state;
  else if (tax_on_tax)
    state = r(Level::city) * state + state;

  double combined = state + r(Level::sec_county) + r(Level::sec_state) + r(Level::district) + r(Level::city) +
                    r(Level::county) + r(Level::federal);
  if (st == 5 && secondary_city_subtracts(p))
    combined -= r(Level::sec_city);
  else
    combined += r(Level::sec_city);
  // A combined rate at or below zero (state 5 subtracts its secondary city) has no gross amount.
  if (combined <= taxdata::kTolerance) {
    p.return_code = QLT_RC_NO_RATE;
    return;
  }

  CalcWork& w = s.work;
  // The level taxes use this three-place quotient, not the gross amount in cents, which keeps
  // their rounding error smaller.
  const double q = taxdata::round_to_places(p.tax_amount / round5(combined), 3);
  p.gross_amount = round2(q);
  w.taxable = p.gross_amount;
  for (Level l : {Level::state, Level::county, Level::city, Level::sec_state, Level::sec_county, Level::sec_city})
    w.basis_of(l) = p.gross_amount;
  for (Level l : {Level::state, Level::county, Level::sec_state, Level::sec_county, Level::sec_city})
    set_level_tax(p, l, round5(r(l)) * q);
  const double city = tax_on_tax ? r(Level::city) * r(Level::state) + r(Level::city) : r(Level::city);
  set_level_tax(p, Level::city, round5(city) * q);

  double total = 0.0;
  for (Level l : kAllLevels) total += round2(level_tax(p, l));
  // The sum has already added this tax once, so it comes off twice: 9.00 + 1.00 = 10.00 becomes
  // 8.00.
  if (secondary_city_subtracts(p)) total = round2(total - 2.0 * round2(level_tax(p, Level::sec_city)));
  // Tax 1.00 at 0.05 state, 0.01 county and 0.01 city gives a quotient of 14.286 and rounded taxes
  // 0.71 + 0.14 + 0.14 = 0.99; the missing 0.01 goes to the state.
  set_level_tax(p, Level::state, level_tax(p, Level::state) + (round2(p.tax_amount) - total));
}

void taxcalc_from_overrides(Tax010Parm& p) {
  p.gross_amount = 0.0;
  p.freight_amount = 0.0;
  for (Level l : {Level::federal, Level::state, Level::county, Level::city, Level::district, Level::sec_state,
                  Level::sec_county, Level::sec_city}) {
    const double amount = override_amount(p, l);
    // Written as a negation so that a negative or NaN amount is cleared like a zero one.
    if (!(amount > 0.0)) {
      set_exempt_amount(p, l, 0.0);
      set_level_tax(p, l, 0.0);
      continue;
    }
    set_level_tax(p, l, amount);
    // An exempt amount the caller supplied is kept, and the level's code then stays as it was.
    if (exempt_amount(p, l) == 0.0) {
      const double rate = level_rate(p, l);
      if (!(rate > 0.0)) {
        set_level_code(p, l, 73);
      } else {
        // A tax of 6.00 at 0.06 gives 100.00.
        set_exempt_amount(p, l, amount / round5(rate));
        set_level_code(p, l, 72);
      }
    }
    set_basis_amount(p, l, exempt_amount(p, l));
  }
}

}  // namespace taxengine
