// Rate selection for the federal, state, county and city levels and their secondary levels.
#include "rate_selection.h"

#include <cstring>

#include "taxdata/field.h"
#include "levels.h"

namespace taxengine {
namespace {

// Only the five characters are copied over a blanked product code field, so the terminator never
// gets into it.
constexpr char kRentalProduct[] = "QLTRT";

bool is_secondary(RateLevel l) { return l == RateLevel::sec_county || l == RateLevel::sec_city; }

// The customer-type characters of the line's state: which rate type 'C' uses, and whether type
// 'C' is taxed at a level.
char customer_rate_kind(const EngineState& s) { return s.customer_types[s.line_state].types[0]; }
// types[0] holds the rate kind, so the taxed flags start at index 1. Federal and state share one
// flag.
char customer_taxed(const EngineState& s, RateLevel l) {
  const char* types = s.customer_types[s.line_state].types;
  switch (l) {
    case RateLevel::federal:
    case RateLevel::state: return types[1];
    case RateLevel::county: return types[2];
    case RateLevel::city: return types[3];
    case RateLevel::sec_county: return types[4];
    case RateLevel::sec_city: return types[5];
  }
  // A blank is never 'Y', so a level outside the switch counts as untaxed.
  return ' ';
}

// Working copy of one level. Changes stay in the slot until store() writes them back, so a path
// that returns without storing leaves the level's rate as it was.
struct LevelSlot {
  Level level;
  int32_t code;
  float rate;
};

LevelSlot slot_of(const Tax010Parm& p, Level l) { return {l, level_code(p, l), level_rate(p, l)}; }
void store(Tax010Parm& p, const LevelSlot& slot) {
  set_level_code(p, slot.level, slot.code);
  set_level_rate(p, slot.level, slot.rate);
}

// On true the slot already holds the override's code and rate, and the caller has to store it and
// skip the lookup. Calculation type 'E' never takes an override here.
bool try_override(EngineState& s, const Tax010Parm& p, LevelSlot& slot) {
  if (p.calc_type == 'E') return false;
  return taxcalc_override_rate(s.work, override_amount(p, slot.level), override_percent(p, slot.level),
                               s.work.basis_of(slot.level), slot.code, slot.rate);
}

void select_federal(EngineState& s, Tax010Parm& p) {
  LevelSlot slot = slot_of(p, Level::federal);
  if (!try_override(s, p, slot)) {
    const char option = s.federal_rates.option;
    const char letter = level_type(p, Level::federal);
    bool lookup = true;
    if (option == '2') {
      slot.code = 50;
    } else if (option == '4' && letter == 'U') {
      // Codes 52, 53 and 49 skip the lookup, so the rate the level came in with is stored back
      // unchanged.
      slot.code = 52, lookup = false;
    } else if (option == '5' && (letter == 'S' || letter == 'V')) {
      slot.code = 53, lookup = false;
    } else if ((option == '5' || option == 'A') && letter == 'U') {
      slot.code = 49, lookup = false;
    }
    if (lookup)
      taxcalc_rate_by_date(s, p, RateLevel::federal, s.federal_rates.current, s.federal_rates.previous, letter,
                           slot.code, slot.rate);
  }
  store(p, slot);
}

void select_state(EngineState& s, Tax010Parm& p) {
  // The secondary state level has no lookup and can take only an override. It has to come first,
  // since several paths below return early.
  LevelSlot sec = slot_of(p, Level::sec_state);
  try_override(s, p, sec);
  store(p, sec);
  LevelSlot slot = slot_of(p, Level::state);
  // An override returns before the state option is read, so codes 50 and 51 are not spread to the
  // local levels from here. select_county and select_city test the option again themselves.
  if (try_override(s, p, slot)) {
    store(p, slot);
    return;
  }
  const taxdata::StateRow& row = line_row(s);
  const char letter = level_type(p, Level::state);
  const char local_option = s.local_a != nullptr ? s.local_a->local_option : ' ';
  switch (row.state_option) {
    case '2':
      for (Level l : {Level::state, Level::county, Level::city, Level::sec_state, Level::sec_county, Level::sec_city})
        set_level_code(p, l, 50);
      return;
    case '3':
      // Option '3' stops the local levels only; the state itself goes on to its lookup.
      for (Level l : {Level::county, Level::city, Level::sec_county, Level::sec_city}) set_level_code(p, l, 51);
      break;
    case '4':
      if (letter == 'U' || letter == 'C') {
        set_level_code(p, Level::state, 52);
        return;
      }
      break;
    case '5':
      if (letter == 'S' || letter == 'V') {
        set_level_code(p, Level::state, 53);
        return;
      }
      break;
    default: break;
  }
  if (local_option == '7') {
    set_level_code(p, Level::state, 59);
    return;
  }
  slot.code = level_code(p, Level::state);
  taxcalc_rate_by_date(s, p, RateLevel::state, row.state_rates_a, row.state_rates_b, letter, slot.code, slot.rate);
  if (letter == 'R') {
    // State 8 rates rentals by date: an invoice of 19961231 takes 0.02, one of 19970101 takes
    // 0.0192. Elsewhere a rental letter above '4' in character order zeroes the rate, while a
    // blank sorts below '4' and keeps the looked-up rate.
    if (s.line_state == 8)
      slot.rate = std::memcmp(p.invoice_date, "19970101", 8) < 0 ? 0.02f : 0.0192f;
    else if (row.rental_letter > '4')
      slot.rate = 0.0f;
  }
  store(p, slot);
}

// Levels 2 (county) and 3 (secondary county) from a county record.
void select_county(EngineState& s, Tax010Parm& p, RateLevel level, const taxdata::TCTaxMst& record, bool found) {
  const Level l = level == RateLevel::county ? Level::county : Level::sec_county;
  LevelSlot slot = slot_of(p, l);
  // Tried before the record is tested, so an override applies even when no county record was
  // found.
  if (try_override(s, p, slot)) {
    store(p, slot);
    return;
  }
  const char letter = level_type(p, l);
  auto stop = [&](int32_t code) { set_level_code(p, l, code); };
  if (!found) {
    // Only the secondary county can arrive here without a record. A code from 50 to 60, such as
    // the 51 of state option '3', already tells why the level stopped and is kept; any other
    // becomes 22.
    if (slot.code < 50 || slot.code > 60) stop(22);
    return;
  }
  if (s.line_state == 5 && level == RateLevel::sec_county && s.county_b != nullptr &&
      taxdata::field_is_blank(s.county_b->county_name))
    return;
  const char state_option = line_row(s).state_option;
  if (state_option == '2') return stop(50);
  if (state_option == '3') return stop(51);
  const char option = record.county_option;
  if (option == '2') return stop(54);
  if (option == '3' && (letter == 'U' || letter == 'C')) return stop(55);
  if (option == '4' && (letter == 'S' || letter == 'V')) return stop(56);
  if (option == '6' && level == RateLevel::county) return stop(57);
  // Option '9' stops the secondary county only when the record is the B county's own. When the A
  // record stands in for it, the level goes on.
  if (option == '9' && level == RateLevel::sec_county && s.flags.b_county_found) return stop(58);
  if (option == 'A' && letter == 'U') return stop(61);
  // The secondary county follows the B local record's option, or the A record's when no B local
  // record was found.
  const bool primary_local = level == RateLevel::county || !s.flags.b_local_found;
  const taxdata::TLTaxMst* local = primary_local ? s.local_a : s.local_b;
  const char local_option = local != nullptr ? local->local_option : ' ';
  if (local_option == '7') return stop(59);
  if (local_option == '8') return stop(60);

  taxcalc_rate_by_date(s, p, level, record.current, record.previous, letter, slot.code, slot.rate);
  if (letter == 'R') {
    // Filling in the product code makes it nonblank, so a later rental level of the same line no
    // longer enters this branch and is judged by its rental flag instead.
    if (s.line_state == 1 && taxdata::field_is_blank(p.product_code)) {
      std::memset(p.product_code, ' ', sizeof p.product_code);
      std::memcpy(p.product_code, kRentalProduct, 5);
      slot.rate = 0.0f;
    } else if (!s.flags.state_flag_1) {
      slot.rate = 0.0f;
    }
  }
  store(p, slot);
}

// Levels 4 (city) and 5 (secondary city) from a local record.
void select_city(EngineState& s, Tax010Parm& p, RateLevel level, const taxdata::TLTaxMst& record, bool found) {
  const Level l = level == RateLevel::city ? Level::city : Level::sec_city;
  LevelSlot slot = slot_of(p, l);
  if (try_override(s, p, slot)) {
    store(p, slot);
    return;
  }
  const char letter = level_type(p, l);
  auto stop = [&](int32_t code) { set_level_code(p, l, code); };
  const char state_option = line_row(s).state_option;
  if (state_option == '2') return stop(50);
  if (state_option == '3') return stop(51);
  // The secondary city passes the B local flag as found, so a line without a B local record ends
  // with 22 here unless an override or a state option settled the level first.
  if (!found) return stop(22);
  const char option = record.local_option;
  if (option == '7') return stop(59);
  if (option == '2') return stop(54);
  if (option == '3' && (letter == 'U' || letter == 'C')) return stop(55);
  if (option == '4' && (letter == 'S' || letter == 'V')) return stop(56);
  if (option == '6' && level == RateLevel::city) return stop(57);
  if (option == '8') return stop(60);
  if (option == '9' && level == RateLevel::sec_city && s.flags.b_local_found) return stop(58);
  if (option == 'A' && letter == 'U') return stop(61);

  // Copies, because the rental rule below zeroes sales rates and that must not reach the master
  // record.
  taxdata::RateGroup current = record.current;
  taxdata::RateGroup previous = record.previous;
  if (s.line_state == 1 && letter == 'R' && taxdata::field_is_blank(p.product_code)) {
    std::memset(p.product_code, ' ', sizeof p.product_code);
    std::memcpy(p.product_code, kRentalProduct, 5);
    current.sales_rate = previous.sales_rate = 0.0f;
  }
  taxcalc_rate_by_date(s, p, level, current, previous, letter, slot.code, slot.rate);
  // The looked-up rate is replaced, but a code 45 set by the lookup stays. The name test covers
  // all 26 characters, padding included, and reads the A local record for the secondary city too.
  if (letter == 'R' && !s.flags.state_flag_2) {
    const bool chicago = s.line_state == 14 && s.local_a != nullptr &&
                         std::memcmp(s.local_a->city_name, "CHICAGO                   ", 26) == 0;
    slot.rate = chicago ? 0.06f : 0.0f;
  }
  store(p, slot);
}

// The record behind a reference; a blank one where the line has none.
template <typename Record>
const Record& record_or_blank(const Record* record) {
  // One blank record per type, built on first use and kept for the whole run, so the returned
  // reference stays valid. Its blank option matches none of the stop rules.
  static const Record blank = [] {
    Record r;
    std::memset(&r, ' ', sizeof r);
    return r;
  }();
  return record != nullptr ? *record : blank;
}

// A secondary level that may not take a rate still takes its override.
void override_only(EngineState& s, Tax010Parm& p, Level l) {
  if (p.calc_type == 'E') return;
  LevelSlot slot = slot_of(p, l);
  // Without an applied override nothing is stored, and the level keeps its code and rate.
  if (try_override(s, p, slot)) store(p, slot);
}

}  // namespace

bool taxcalc_override_rate(CalcWork& w, double amount, float percent, double basis, int32_t& code, float& rate) {
  // Zero means not given, so a zero amount or percentage cannot force a zero rate.
  if (amount == 0.0 && percent == 0.0f) return false;
  if (amount != 0.0) {
    // An amount of 5 on a basis of 100 gives 0.05. A zero basis gives rate 0 instead of a division
    // by zero, and still counts as an override, so the caller does no lookup.
    rate = basis == 0.0 ? 0.0f : static_cast<float>(amount / basis);
    code = 31;
  } else {
    rate = percent;
    code = 30;
  }
  w.rate_override = true;
  return true;
}

void taxcalc_rate_by_date(const EngineState& s, const Tax010Parm& p, RateLevel level,
                          const taxdata::RateGroup& current, const taxdata::RateGroup& previous, char letter,
                          int32_t& code, float& rate) {
  // Cleared first, so a letter without a case or an untaxed customer type ends with rate 0.
  rate = 0.0f;
  const char* d = p.invoice_date;
  // Dates are year-month-day text, so byte order is date order. With a previous group from
  // 20200101 and a current one from 20230701, an invoice of 20210315 takes the previous group,
  // 20230701 the current, and 20191231 the current with code 45.
  const bool before_previous = std::memcmp(d, previous.effective_date, 8) < 0;
  const bool use_current = std::memcmp(d, current.effective_date, 8) >= 0 || before_previous;
  if (before_previous) code = 45;
  const taxdata::RateGroup& g = use_current ? current : previous;
  const bool secondary = is_secondary(level);
  const char kind = customer_rate_kind(s);
  const bool customer_taxed_here = customer_taxed(s, level) == 'Y';
  switch (letter) {
    case 'S':
    case 'R':
    case 'V': rate = secondary ? g.secondary_rate : g.sales_rate; break;
    case 'U': rate = secondary ? g.secondary_rate : g.use_rate; break;
    case 'C':
      if (!customer_taxed_here) break;
      // Secondary levels have one rate for sales and use, so the kind matters only at the other
      // levels. There a kind that is neither 'U' nor 'S' leaves 0.
      if (secondary)
        rate = g.secondary_rate;
      else if (kind == 'U')
        rate = g.use_rate;
      else if (kind == 'S')
        rate = g.sales_rate;
      break;
    default: break;
  }
  // A use rate of state 26 from October 1994 on follows the A local record's code letter.
  const bool use_kind = letter == 'U' || (letter == 'C' && kind == 'U' && customer_taxed_here);
  if (!use_current && level == RateLevel::state && s.line_state == 26 && std::memcmp(d, "19941001", 8) >= 0 &&
      use_kind) {
    const char local_code = s.local_a != nullptr ? s.local_a->exception_code : ' ';
    // With any other code letter a 'U' line keeps the use rate found above, while a 'C' line drops
    // to 0.
    if (local_code == '2')
      rate = previous.sales_rate;
    else if (local_code == '3')
      rate = previous.use_rate;
    else if (letter == 'C')
      rate = 0.0f;
  }
}

bool taxcalc_secondary_allowed(char state_flag, char letter, int state_number, char county_letter, bool rental) {
  // The county letter matters in state 1 only, where '1' or '3' does the work of state flag '2'
  // for sales and use letters. Rentals below do not profit from it.
  const bool u_test = state_flag == '2' || (state_number == 1 && (county_letter == '1' || county_letter == '3'));
  switch (letter) {
    case 'R': return rental && (state_flag == '1' || state_flag == '2');
    case 'S':
    // Outside state 1, flag '1' admits 'S' and 'V' but not 'U', while flag '2' admits all three.
    case 'V': return state_flag == '1' || u_test;
    case 'U': return u_test;
    default: return true;
  }
}

void taxcalc_select_rates(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  if (s.flags.military) {
    for (auto& code : p.reason_code) std::memcpy(code, "BM", 2);
    p.return_code = QLT_RC_MILITARY;
    if (level_code(p, Level::city) == 20) set_level_code(p, Level::city, 0);
    // The six levels below federal are exempted for the whole taxable amount, and clearing the
    // bases afterwards leaves nothing to apply a rate to.
    for (Level l : {Level::state, Level::county, Level::city, Level::sec_state, Level::sec_county, Level::sec_city})
      set_exempt_amount(p, l, w.taxable);
    for (double& b : w.basis) b = 0.0;
    return;
  }
  // Overrides only ever raise this flag, so it has to be cleared before the first level is tried.
  w.rate_override = false;
  select_federal(s, p);
  // The state has to precede the counties: select_county keeps the codes 50 and 51 written here
  // when there is no county record.
  select_state(s, p);

  const char county_letter = s.county_a != nullptr ? s.county_a->exception_code : ' ';
  const taxdata::StateRow& row = line_row(s);
  if (s.flags.a_county_found) select_county(s, p, RateLevel::county, record_or_blank(s.county_a), true);
  if (taxcalc_secondary_allowed(row.sec_county_ok, level_type(p, Level::sec_county), s.line_state, county_letter,
                                s.flags.state_flag_1)) {
    // The A county record stands in when there is no B one, and either counts as found.
    const taxdata::TCTaxMst& record = record_or_blank(s.flags.b_county_found ? s.county_b : s.county_a);
    select_county(s, p, RateLevel::sec_county, record, s.flags.b_county_found || s.flags.a_county_found);
  } else {
    override_only(s, p, Level::sec_county);
  }
  if (s.flags.a_local_found) select_city(s, p, RateLevel::city, record_or_blank(s.local_a), true);
  if (taxcalc_secondary_allowed(row.sec_local_ok, level_type(p, Level::sec_city), s.line_state, county_letter,
                                s.flags.state_flag_2)) {
    const taxdata::TLTaxMst& record = record_or_blank(s.flags.b_local_found ? s.local_b : s.local_a);
    select_city(s, p, RateLevel::sec_city, record, s.flags.b_local_found);
  } else {
    override_only(s, p, Level::sec_city);
  }
}

}  // namespace taxengine
