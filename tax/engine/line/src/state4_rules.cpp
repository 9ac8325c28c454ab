// State 4: county and city caps and split rates, by invoice date and code letter.
#include <cstring>

#include "round5.h"
#include "state_rule_steps.h"

namespace taxengine {
namespace {

// Lowers the county tax and then the city tax of a state 4 line, by limiting either the basis to
// 2500 or parts of the tax to 25. From July 1993 one basis cap serves both levels; for earlier
// invoices before_1993 chooses a split row or a cap by the record's code letter and the level's
// rate. City letter 'T' is tested first and goes its own way at any date. The steps rewrite bases
// and taxes in place, so both must be filled before they run.
constexpr double kPartCap = 25.0;

// A rate split into parts of the basis, each part capped at 25.
struct SplitRow {
  char code;
  double rate;        // the rate the row is for
  double parts[4];
  int count;
  bool always;        // the tax is the sum of the parts even when no part was capped
};

constexpr SplitRow kSplits[] = {
    {'3', 0.015, {0.01, 0.0025, 0.0025}, 3, false},       {'4', 0.01, {0.0025, 0.0075}, 2, false},
    {'5', 0.015, {0.01, 0.005}, 2, false},                {'6', 0.02, {0.01, 0.01}, 2, false},
    {'7', 0.02, {0.01, 0.005, 0.0025, 0.0025}, 4, true},  {'8', 0.0175, {0.01, 0.0075}, 2, true},
    {'9', 0.0175, {0.01, 0.0025, 0.005}, 3, true},
};
constexpr double kSevenSumCap = 100.0;

// Returns null for a letter without a row, which before_1993 uses to fall through to its last
// case.
const SplitRow* split_row(char code) {
  for (const SplitRow& row : kSplits)
    if (row.code == code) return &row;
  return nullptr;
}

bool before(const Tax010Parm& p, const char* date) { return std::memcmp(p.invoice_date, date, 8) < 0; }

void apply_split(EngineState& s, Tax010Parm& p, Level l, const SplitRow& row) {
  const double basis = s.work.basis_of(l);
  double sum = 0.0;
  bool capped = false;
  for (int i = 0; i < row.count; ++i) {
    // Letter '4' on a basis of 4000 gives parts of 10 and 30; the second is cut to 25, so the tax
    // is 35 with code 40.
    double part = basis * row.parts[i];
    if (part > kPartCap) {
      part = kPartCap;
      capped = true;
    }
    sum += part;
  }
  if (row.code == '7' && sum > kSevenSumCap) sum = kSevenSumCap;
  // Without a cut part the tax already set stands, unless the row is marked always; the basis is
  // never changed here.
  if (!capped && !row.always) return;
  set_level_tax(p, l, sum);
  if (capped) set_level_code(p, l, kCappedCode);
}

// From July 1993 the basis is capped at 2500.
void capped_basis(EngineState& s, Tax010Parm& p, Level l) {
  double& basis = s.work.basis_of(l);
  const float rate = level_rate(p, l);
  if (basis > 2500.0 && rate > 0.0f) {
    basis = 2500.0;
    set_level_code(p, l, kCappedCode);
    set_level_tax(p, l, round5(rate) * basis);
  }
}

void last_row(EngineState& s, Tax010Parm& p, Level l) {
  double& basis = s.work.basis_of(l);
  if (basis <= 2500.0) return;
  basis = 2500.0;
  set_level_tax(p, l, static_cast<double>(level_rate(p, l)) * 2500.0);
  set_level_code(p, l, kCappedCode);
}

// The table of invoice dates before July 1993; the city has no October 1991 test and caps an
// unlisted rate of its code '3'.
void before_1993(EngineState& s, Tax010Parm& p, Level l, char code) {
  const double rate = level_rate(p, l);
  const bool city = l == Level::city;
  if (code == '1') {
    cap_at_2500(s, p, l);
  } else if (code == '2') {
    if (!nearly(rate, 0.005)) {
      cap_at_2500(s, p, l);
    } else if (s.work.basis_of(l) * 0.005 > kPartCap) {
      set_level_tax(p, l, kPartCap);
      set_level_code(p, l, kCappedCode);
    }
  } else if (const SplitRow* row = split_row(code)) {
    // The split holds only at the row's own rate; at another rate the level falls back to the 2500
    // cap, save county letter '3', which is left alone.
    if (nearly(rate, row->rate)) {
      if (code == '3' && !city && before(p, "19911001"))
        cap_at_2500(s, p, l);
      else
        apply_split(s, p, l, *row);
    } else if (code != '3' || city) {
      cap_at_2500(s, p, l);
    }
  } else if (!city || code >= 'U' || code < '1') {
    // A city letter from '1' up to 'T' without a case above is left alone; a blank one sorts below
    // '1' and is capped.
    last_row(s, p, l);
  }
}

void county_rule(EngineState& s, Tax010Parm& p) {
  if (!before(p, "19930701"))
    capped_basis(s, p, Level::county);
  else
    before_1993(s, p, Level::county, a_county_letter(s));
}

void city_rule(EngineState& s, Tax010Parm& p) {
  const char code = a_local_letter(s);
  if (code == 'T') {
    float city_rate = level_rate(p, Level::city);
    if (city_rate <= 0.015f) return;
    CalcWork& w = s.work;
    // Moves 0.01 of the rate from city to state: 0.02 and 0.05 become 0.01 and 0.06, and each tax
    // is worked again on its own basis.
    city_rate -= 0.01f;
    set_level_rate(p, Level::city, city_rate);
    set_level_tax(p, Level::city, round5(city_rate) * w.basis_of(Level::city));
    const float state_rate = level_rate(p, Level::state) + 0.01f;
    set_level_rate(p, Level::state, state_rate);
    set_level_tax(p, Level::state, round5(state_rate) * w.basis_of(Level::state));
    double& sec_basis = w.basis_of(Level::sec_city);
    if (sec_basis > 2500.0 && level_tax(p, Level::sec_city) > 0.0) {
      sec_basis = 2500.0;
      set_level_code(p, Level::sec_city, kCappedCode);
      set_level_tax(p, Level::sec_city, round5(level_rate(p, Level::sec_city)) * 2500.0);
    }
  } else if (!before(p, "19930701")) {
    capped_basis(s, p, Level::city);
  } else {
    before_1993(s, p, Level::city, code);
  }
}

}  // namespace

void state4_rules(EngineState& s, Tax010Parm& p) {
  county_rule(s, p);
  city_rule(s, p);
}

}  // namespace taxengine
