// Tiers, whole-amount rates and the rules of states 2 and 3, which are built from them.
#include "state_rule_steps.h"

#include "round5.h"

namespace taxengine {
namespace {

// State 2: a code letter's threshold; per-item codes '5' and '6' are handled apart.
double state2_threshold(char code) {
  switch (code) {
    case '1': return 500.0;
    case '2': return 300.0;
    case '3': return 1000.0;
    case '4': return 200.0;
    // Zero means no whole-line threshold and sends state2_level on to its per-item letters.
    default: return 0.0;
  }
}

void state2_level(EngineState& s, Tax010Parm& p, Level l, char code) {
  CalcWork& w = s.work;
  const bool per_item = line_row(s).per_item != 0;
  double& basis = w.basis_of(l);
  const double rate = level_rate(p, l);
  if (const double threshold = state2_threshold(code); threshold > 0.0) {
    if (w.items > 0.0) {
      if (level_tax(p, l) > 0.0) set_level_code(p, l, kPerItemCode);
    } else {
      // Letter '1' at rate 0.02 on a basis of 800 gives a tax of 10 and leaves a basis of 500.
      taxcalc_tier(s, p, l, threshold, rate, 0.0);
    }
  } else if (code == '5') {
    if (w.items <= 0.0) {
      set_level_code(p, l, kPerItemCode);
      return;
    }
    // The threshold is for one item, so a whole-line basis is divided first and multiplied back
    // below: 6000 for 3 items at 0.02 is 2000 each, taxed 20 each, giving a tax of 60 and a basis
    // of 3000.
    if (!per_item) basis /= w.items;
    // Only a tier that applied is a tax per item; an untouched tax is already the whole line's.
    if (basis >= 1000.0 && taxcalc_tier(s, p, l, 1000.0, rate, 0.0)) set_level_tax(p, l, level_tax(p, l) * w.items);
    if (!per_item) basis *= w.items;
  } else if (code == '6') {
    // A whole-line basis is not divided in place here. The tier leaves 7500 in it, which is then
    // multiplied up: 20000 for 2 items ends as 15000.
    if (w.items > 0.0 && basis / w.items >= 7500.0 && taxcalc_tier(s, p, l, 7500.0, rate, 0.0)) {
      set_level_tax(p, l, level_tax(p, l) * w.items);
      if (!per_item) basis *= w.items;
    }
  }
}

// whole_amount chooses taxcalc_step_rate over taxcalc_tier: 'C' on 3000 taxes it all at 0.012 for
// 36, while 'A' on 4000 adds 60 and 10.
struct Tier {
  char code;
  bool whole_amount;
  double threshold;
  double r1;
  double r2;
};

constexpr Tier kState3Tiers[] = {
    {'1', false, 1000, 0.02, 0.01},   {'2', false, 1000, 0.03, 0.02},   {'3', false, 1200, 0.025, 0.01},
    {'4', false, 2500, 0.02, 0.01},   {'5', false, 10000, 0.02, 0.015}, {'6', false, 1499.99, 0.02, 0.01},
    {'7', false, 2000, 0.02, 0.01},   {'8', false, 500, 0.02, 0.01},    {'9', false, 5000, 0.02, 0.01},
    {'A', false, 3000, 0.02, 0.01},   {'B', false, 5000, 0.018, 0.015}, {'C', true, 2000, 0.02, 0.012},
    {'D', false, 10000, 0.02, 0.01},  {'E', false, 1000, 0.03, 0.01},   {'F', true, 3000, 0.02, 0.01},
    {'G', true, 5000, 0.02, 0.01},
};

}  // namespace

// False means that nothing was written, so a caller can tell a tax it must still multiply by the
// items from one already complete.
bool taxcalc_tier(EngineState& s, Tax010Parm& p, Level l, double threshold, double r1, double r2) {
  double& basis = s.work.basis_of(l);
  if (!(basis > threshold)) return false;
  set_level_tax(p, l, round5(r1) * threshold + (basis - threshold) * round5(r2));
  set_level_code(p, l, kCappedCode);
  if (nearly(r2, 0.0)) basis = threshold;
  return true;
}

// Unlike taxcalc_tier this writes the tax in both cases and never changes the basis.
bool taxcalc_step_rate(EngineState& s, Tax010Parm& p, Level l, double threshold, double r1, double r2) {
  const double basis = s.work.basis_of(l);
  if (basis <= threshold) {
    set_level_tax(p, l, round5(r1) * basis);
    return false;
  }
  set_level_tax(p, l, round5(r2) * basis);
  set_level_code(p, l, kCappedCode);
  return true;
}

// A missing record reads as a blank letter, which matches none of the codes of states 2 and 3.
char a_county_letter(const EngineState& s) { return s.county_a != nullptr ? s.county_a->exception_code : ' '; }
char a_local_letter(const EngineState& s) { return s.local_a != nullptr ? s.local_a->exception_code : ' '; }

void state2_rules(EngineState& s, Tax010Parm& p) {
  state2_level(s, p, Level::county, a_county_letter(s));
  state2_level(s, p, Level::city, a_local_letter(s));
}

void state3_rules(EngineState& s, Tax010Parm& p) {
  if (level_tax(p, Level::city) == 0.0) return;
  const char code = a_local_letter(s);
  for (const Tier& t : kState3Tiers) {
    if (t.code != code) continue;
    const bool applied = t.whole_amount ? taxcalc_step_rate(s, p, Level::city, t.threshold, t.r1, t.r2)
                                        : taxcalc_tier(s, p, Level::city, t.threshold, t.r1, t.r2);
    // Only the level's rate changes; the tax keeps both tiers. The combined-rate check that
    // follows adds up this 0.01.
    if (applied && code == '6') set_level_rate(p, Level::city, 0.01f);
    return;
  }
}

}  // namespace taxengine
