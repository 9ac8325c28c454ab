// The product taxability step over the state, county and local product records.
#include "product_step.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "taxdata/field.h"
#include "levels.h"
#include "product_rules.h"
#include "round5.h"
#include "tax_files.h"
#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"

namespace taxengine {
namespace {

// Adjusts a line's rates and taxes to the taxability of its product. The state record is read
// first; its letters and flags decide whether county and local records are read and what happens
// when they are not found. The three records and their letters are held in one working object,
// which the level methods change as they go, so they must run in the order state, county, city.
// For type 'G' the amount rules then run on the taxes and bases left by those methods. Rates that
// end at 0 are put back at the close.
constexpr float kMarkerExcept = 0.77771f;   // not taxed unless the letter is 'V'
constexpr float kMarkerExceptC = 0.77777f;  // not taxed unless the letter is 'C'
constexpr float kMarkerFailV = 0.88881f;    // fails the line for letter 'V'
constexpr float kMarkerFailC = 0.88888f;    // fails the line for letter 'C'
constexpr float kMarkerRental = 0.99999f;
constexpr char kRentalCode[] = "QLTRT";
constexpr int kCodeProduct = 35;
constexpr int kCodeRule = 38;
constexpr int kCodeFailed = 39;
constexpr int kCodeShared = 43;
constexpr int kRuleFromState = 10;  // the county and city rules follow the state record

constexpr Level kSix[] = {Level::state,     Level::county,     Level::city,
                          Level::sec_state, Level::sec_county, Level::sec_city};

// The markers are stored as rates, so they are matched within a tolerance. The tolerance must stay
// below 0.00006, the gap between 0.77771 and 0.77777, or two markers would match one value.
bool is_marker(double value, float marker) { return std::fabs(value - marker) < taxdata::kTolerance; }

template <std::size_t N>
bool code_is(const char (&code)[N], const char* text) {
  // Compares the field's full width, so the text must have at least that many characters.
  return std::memcmp(code, text, N) == 0;
}

// Sets the numbers of a product record to 0 and its text to blanks.
template <typename Record>
void product_rec_clear(Record& r) {
  // Blank bytes are not zero in a float or double, so every numeric field has to be reset after
  // the fill; a number added to the records needs a line here too.
  std::memset(&r, ' ', sizeof r);
  r.current_rate = r.prior_rate = 0.0f;
  r.max_tax = r.prior_max_tax = r.max_taxable = r.prior_max_taxable = 0.0;
  r.max_rate_1 = r.prior_max_rate_1 = r.max_rate_2 = r.prior_max_rate_2 = 0.0f;
}

// The working state of one product step. The letters and rental flags are copies of the state
// record's fields, because special rules and the county and local steps alter them while the
// record itself stays as read.
struct ProductStep {
  EngineState& s;
  Tax010Parm& p;
  taxdata::ProdStPF st{};
  taxdata::ProdCnPF cn{};
  taxdata::ProdLoPF lo{};
  bool county_rental = false;
  bool local_rental = false;
  char state_letter = ' ';
  char city_letter = ' ';
  char county_letter = ' ';
  char secondary_letter = ' ';
  bool local_byte = false;       // byte 80 of the A local master is 0
  bool county_rate_up = false;   // state 14: a county product gave a rate above 0

  char type(Level l) const { return p.level_type[level_index(l)]; }
  // Only positive overrides count here; a negative one leaves the level open to the product's
  // rate.
  bool overridden(Level l) const { return override_amount(p, l) > 0.0 || override_percent(p, l) > 0.0f; }
  bool not_taxed(Level l) const { return p.level_not_taxed[tax_index(l)] != 0; }
  // Byte order equals date order only for eight digits with the year first. A date equal to the
  // invoice date is already in force.
  bool on_or_after(const char (&date)[8]) const { return std::memcmp(p.invoice_date, date, 8) >= 0; }
  bool cert(int which) const { return !taxdata::field_is_blank(p.exempt_cert[which]); }

  template <typename Record>
  const char (&rule_code(const Record& r) const)[2] {
    // Returns a reference into the record, so it follows later changes to that record.
    return on_or_after(r.max_effective_date) ? r.max_tax_code : r.prior_max_tax_code;
  }
  template <typename Record>
  bool rule_13(const Record& r) const {
    return code_is(rule_code(r), "13");
  }
  template <typename Record>
  bool blank_rule(const Record& r) const {
    return taxdata::field_is_blank(rule_code(r));
  }
  template <typename Record>
  float rate_by_date(const Record& r) const {
    // The rate has its own effective date, separate from the rule's: a record can give its current
    // rate together with its prior rule code.
    return on_or_after(r.effective_date) ? r.current_rate : r.prior_rate;
  }
  void zero(Level l) {
    set_level_tax(p, l, 0.0);
    set_level_rate(p, l, 0.0f);
  }

  // The record doubles as the key: callers fill in the code and place fields first. They stop on a
  // false result, and use found to tell whether there was a record.
  bool read(void* record, char level, bool& found) { return tax_files().read_product(static_cast<char*>(record), level, found); }

  bool state_product(bool& found);
  void special_rules();
  void level_code_key(char (&code)[5], bool& rental_flag);
  bool county_product();
  bool local_product();
  char class_letter_14(bool state_applies, bool county_applies) const;
  void product_rules(bool county_applies, bool local_applies);
};

// Gives two answers. The result says whether the product settled the state level; found says
// whether the county and local steps should run. They can differ: a blank state letter or a state
// override returns false with found true, so the lower levels still go on.
bool ProductStep::state_product(bool& found) {
  std::memcpy(st.product_code, p.product_code, sizeof st.product_code);
  taxdata::field_from_int(s.line_state, st.state_code, 2);
  bool there = false;
  if (!read(&st, '1', there)) return false;
  // A state code above 49 makes a record that was read count as absent, which also opens the
  // rental fallback below.
  if (level_code(p, Level::state) > 49) there = false;
  if (!there) {
    if (s.line_state != 1 || type(Level::state) != 'R') return false;
    // The rental product stands for the line's product only when it has a record.
    product_rec_clear(st);
    std::memcpy(st.product_code, kRentalCode, 5);
    taxdata::field_from_int(s.line_state, st.state_code, 2);
    if (!read(&st, '1', there) || !there) return false;
    // The code is replaced in the caller's block after the rental record has been read, so the
    // later comparisons with the rental code see it.
    std::memcpy(p.product_code, kRentalCode, 5);
  }
  // The flag is accepted both as the character '1' and as the binary value 1.
  county_rental = st.county_records == '1' || st.county_records == 1;
  local_rental = st.city_records == '1' || st.city_records == 1;
  state_letter = st.state_taxability;
  city_letter = st.city_taxability;
  county_letter = st.county_taxability;
  secondary_letter = st.special_taxability;

  const char letter = type(Level::state);
  // Rule 13 passes over levels with letter 'U', so the state keeps its rate and tax, and the lower
  // levels go on.
  if (rule_13(st) && letter == 'U') {
    found = true;
    return true;
  }
  const bool blank = blank_rule(st);
  // These returns come before found is set, so the county and local steps and the amount rules are
  // skipped as well.
  if ((is_marker(st.max_rate_2, kMarkerExcept) && blank && letter != 'V') ||
      (is_marker(st.max_rate_2, kMarkerExceptC) && blank && letter != 'C')) {
    set_level_code(p, Level::state, kCodeRule);
    return false;
  }
  if (is_marker(st.max_rate_2, kMarkerFailV) && blank && letter == 'V') {
    for (Level l : {Level::state, Level::county, Level::city}) zero(l);
    p.return_code = QLT_RC_TAXABILITY;
    return false;
  }
  // Unlike the other three markers, this one takes effect whatever the rule code is.
  if (is_marker(st.max_rate_2, kMarkerFailC) && letter == 'C') {
    for (Level l : {Level::state, Level::county, Level::city, Level::sec_county, Level::sec_city}) zero(l);
    p.return_code = QLT_RC_TAXABILITY;
    return false;
  }
  // Must come before the letters are tested below, since it can replace them.
  special_rules();
  found = true;

  // Here the current rate is a marker and not a percentage. Leaving now keeps it from being stored
  // as the state's rate; the rate and tax already there stand.
  if (is_marker(st.current_rate, kMarkerRental) && on_or_after(st.effective_date)) {
    county_rental = local_rental = false;
    state_letter = city_letter = county_letter = secondary_letter = ' ';
    return true;
  }
  if (state_letter == ' ') {
    if (cert(QLT_CERT_STATE)) set_level_tax(p, Level::state, 0.0);
    return false;
  }
  if (state_letter == 'E') {
    if (overridden(Level::state)) return false;
    set_level_tax(p, Level::state, 0.0);
    if (p.calc_type == 'T') set_level_rate(p, Level::state, 0.0f);
    return true;
  }
  if (overridden(Level::state)) return false;
  const float rate = rate_by_date(st);
  set_level_rate(p, Level::state, rate);
  if (p.calc_type == 'G') {
    const double basis = s.work.basis_of(Level::state);
    // Compound tax: 100.00 at 0.05 gives 0.05 * 1.05 * 100 = 5.25, matching the combined rate used
    // when working back from a tax amount.
    const bool compound = (s.line_state == 1 && letter == 'R' && std::memcmp(p.product_code, kRentalCode, 5) == 0) ||
                          (s.line_state == 12 && letter != 'C');
    set_level_tax(p, Level::state, compound ? round5(rate) * (round5(rate) + 1.0) * basis : round5(rate) * basis);
  }
  return true;
}

// The "43000" rule and the product ranges of state 14.
void ProductStep::special_rules() {
  const char letter = type(Level::state);
  const bool use_or_consumer = letter == 'U' || letter == 'C';
  // Blank letters make the state step return without a rate, leaving the one already set.
  if (std::memcmp(p.product_code, "43000", 5) == 0 && use_or_consumer &&
      (code_is(st.state_code, "34") || code_is(st.state_code, "37")))
    state_letter = city_letter = county_letter = secondary_letter = ' ';
  if (s.line_state != 14 || !use_or_consumer) return;
  // Both ends are included; the codes are compared as five characters, not as numbers.
  auto within = [&](const char* from, const char* to) {
    return std::memcmp(p.product_code, from, 5) >= 0 && std::memcmp(p.product_code, to, 5) <= 0;
  };
  if (!within("75010", "75310") && !within("70200", "70412") && !within("70000", "70040")) return;
  state_letter = 'T';
  city_letter = county_letter = secondary_letter = 'E';
  // With the flags off and the letters at 'E', the county and local steps take their early exit
  // unless the level is overridden, and read no record.
  county_rental = local_rental = false;
  for (Level l : {Level::county, Level::city, Level::sec_county, Level::sec_city}) zero(l);
}

// The product code that keys the county and local records.
void ProductStep::level_code_key(char (&code)[5], bool& rental_flag) {
  // The county's letter decides this for the local key too.
  const bool rental = s.line_state == 1 && type(Level::county) == 'R';
  auto rental_or = [&](const char* other) {
    std::memcpy(code, rental ? kRentalCode : other, 5);
    if (rental) rental_flag = true;
  };
  char link[16];
  // A rate can carry a linked product code in its five decimals: 0.12345 prints as "0.12345", and
  // skipping two characters leaves "12345". This holds only for values with a single digit before
  // the point.
  std::snprintf(link, sizeof link, "%5.5lf", static_cast<double>(st.max_rate_1));
  const std::size_t printed = std::strlen(link);
  if (printed < 10) std::memset(link + printed, ' ', 10 - printed);
  const char* linked = link + 2;
  if (is_marker(st.max_rate_1, kMarkerRental)) {
    rental_or(p.product_code);
  } else if (st.max_rate_1 == 0.0f) {
    std::memcpy(code, p.product_code, 5);
  } else if (code_is(rule_code(st), "99")) {
    // Code 99 marks the rate as a link and has no amount rule of its own. Under any other filled
    // code except 00 the same field is the rule's value, so the product's own code is used.
    rental_or(linked);
  } else if (!taxdata::field_is_blank(rule_code(st)) && !code_is(rule_code(st), "00")) {
    std::memcpy(code, p.product_code, 5);
  } else {
    std::memcpy(code, linked, 5);
  }
}

bool ProductStep::county_product() {
  if ((local_byte || (!county_rental && county_letter == 'E')) && !overridden(Level::county)) {
    zero(Level::county);
    return true;
  }
  if (rule_13(cn) && type(Level::county) == 'U') return true;
  char code[5];
  level_code_key(code, county_rental);
  // Remembered because the shared rates further down do not apply to the rental product.
  const bool rental_line = std::memcmp(code, kRentalCode, 5) == 0;
  std::memcpy(cn.product_code, code, 5);
  taxdata::field_from_int(s.line_state, cn.state_code, 2);
  std::memcpy(cn.county_code, p.county_code, 3);
  bool found = false;
  // Tested after the key was built, since that may have switched on the rental flag. Either flag
  // leads to a read at both levels; with neither, found stays false and the state record's letter
  // decides.
  if ((county_rental || local_rental) && !read(&cn, '2', found)) return false;
  if (level_code(p, Level::county) > 49) return false;
  if (overridden(Level::county)) return false;

  const char letter = type(Level::county);
  float rate = level_rate(p, Level::county);
  // Without a county record a blank letter keeps the present rate, 'E' removes the tax and 'T'
  // takes the state's rate as the state step left it.
  if (!found) {
    if (county_letter == ' ') {
      if (s.work.cert_county) set_level_tax(p, Level::county, 0.0);
      return true;
    }
    if (county_letter == 'E') {
      set_level_tax(p, Level::county, 0.0);
      if (p.calc_type == 'T') set_level_rate(p, Level::county, 0.0f);
      return true;
    }
    if (county_letter != 'T') return true;
    rate = level_rate(p, Level::state);
    set_level_rate(p, Level::county, rate);
  } else {
    const bool blank = blank_rule(cn);
    // The marker on the state record is enough, even if the county record does not carry it.
    // Overridden levels keep their amounts.
    if ((is_marker(cn.max_rate_2, kMarkerFailC) || is_marker(st.max_rate_2, kMarkerFailC)) && letter == 'C') {
      for (Level l : {Level::county, Level::sec_county, Level::sec_city}) {
        if (overridden(l)) continue;
        set_level_code(p, l, kCodeFailed);
        zero(l);
      }
      return false;
    }
    if ((is_marker(cn.max_rate_2, kMarkerExceptC) && blank && letter != 'C') ||
        (is_marker(cn.max_rate_2, kMarkerExcept) && blank && letter != 'V')) {
      set_level_code(p, Level::county, kCodeRule);
      return false;
    }
    if (is_marker(cn.max_rate_2, kMarkerFailV) && blank && letter == 'V') {
      for (Level l : {Level::county, Level::sec_county}) {
        zero(l);
        set_exempt_amount(p, l, p.gross_amount);
        set_level_code(p, l, kCodeFailed);
      }
      return false;
    }
    if (cn.description[11] == 'U') {
      county_letter = ' ';
      if (!s.work.cert_county) set_level_tax(p, Level::county, 0.0);
      return false;
    }
    rate = rate_by_date(cn);
    set_level_code(p, Level::county, kCodeProduct);
    if (s.line_state == 1 && !rental_line && s.county_a != nullptr) {
      // Read by byte offset from the jurisdiction record, so a change to that record's layout
      // breaks it without a compile error. With 'P' a rate of 0.06 becomes 0.03.
      const char share = reinterpret_cast<const char*>(s.county_a)[83];
      const double factor = share == 'P' ? 0.5 : share == 'Q' ? 0.33333 : share == 'R' ? 0.25 : 0.0;
      if (factor != 0.0) {
        rate = static_cast<float>(round5(rate) * factor);
        set_level_code(p, Level::county, kCodeShared);
      }
    }
    // Kept for the class letter of state 14, which separates a county product with a positive rate
    // from one without.
    if (s.line_state == 14 && rate > 0.0f) county_rate_up = true;
    set_level_rate(p, Level::county, rate);
  }
  // For the other calculation types the rate alone changes; their taxes do not come from the
  // basis.
  if (p.calc_type == 'G') set_level_tax(p, Level::county, round5(rate) * s.work.basis_of(Level::county));
  return true;
}

// Follows the county step with the city's name as the key in place of the county code. It has to
// run after the state step, because both the 'T' fallback and tax on tax read the state's results.
bool ProductStep::local_product() {
  if ((local_byte || (!local_rental && city_letter == 'E')) && !overridden(Level::city)) {
    zero(Level::city);
    return true;
  }
  if (rule_13(lo) && type(Level::city) == 'U') return true;
  char code[5];
  level_code_key(code, local_rental);
  const bool rental_line = std::memcmp(code, kRentalCode, 5) == 0;
  std::memcpy(lo.product_code, code, 5);
  taxdata::field_from_int(s.line_state, lo.state_code, 2);
  std::memcpy(lo.location, p.city_name, sizeof lo.location);
  bool found = false;
  if ((county_rental || local_rental) && !read(&lo, '3', found)) return false;
  if (level_code(p, Level::city) > 49) return false;
  if (overridden(Level::city)) return false;

  const char letter = type(Level::city);
  float rate = level_rate(p, Level::city);
  if (!found) {
    if (city_letter == ' ') {
      if (s.work.cert_city) set_level_tax(p, Level::city, 0.0);
      return true;
    }
    if (city_letter == 'E') {
      set_level_tax(p, Level::city, 0.0);
      if (p.calc_type == 'T') set_level_rate(p, Level::city, 0.0f);
      return true;
    }
    if (city_letter != 'T') return true;
    rate = level_rate(p, Level::state);
    set_level_rate(p, Level::city, rate);
  } else {
    const bool blank = blank_rule(lo);
    if ((is_marker(lo.max_rate_2, kMarkerFailC) || is_marker(st.max_rate_2, kMarkerFailC)) && letter == 'C') {
      for (Level l : {Level::city, Level::sec_city, Level::sec_county}) {
        if (overridden(l)) continue;
        set_level_code(p, l, kCodeFailed);
        zero(l);
      }
      return false;
    }
    if (is_marker(lo.max_rate_2, kMarkerExceptC) && blank && letter != 'C') {
      set_level_code(p, Level::city, kCodeFailed);
      return false;
    }
    if (is_marker(lo.max_rate_2, kMarkerExcept) && blank && letter != 'V') {
      set_level_code(p, Level::city, kCodeRule);
      return false;
    }
    if (is_marker(lo.max_rate_2, kMarkerFailV) && blank && letter == 'V') {
      zero(Level::city);
      set_level_code(p, Level::city, kCodeFailed);
      return false;
    }
    if (lo.description[11] == 'U') {
      city_letter = ' ';
      if (!s.work.cert_city) set_level_tax(p, Level::city, 0.0);
      return false;
    }
    rate = rate_by_date(lo);
    set_level_code(p, Level::city, kCodeProduct);
    if (s.line_state == 1 && !rental_line && s.local_a != nullptr) {
      // The share letter sits at a different offset here than in the county record.
      const char share = reinterpret_cast<const char*>(s.local_a)[100];
      const double factor = share == 'P' ? 0.5 : share == 'Q' ? 0.33333 : share == 'R' ? 0.25 : 0.0;
      if (factor != 0.0) {
        rate = static_cast<float>(round5(rate) * factor);
        set_level_code(p, Level::city, kCodeShared);
      }
    }
    set_level_rate(p, Level::city, rate);
  }
  if (p.calc_type == 'G') {
    const double basis = s.work.basis_of(Level::city);
    // With a basis of 100.00, a state tax of 5.00 and a city rate of 0.07, the city's tax is 0.07
    // * (5.00 + 100.00) = 7.35.
    const double tax = s.flags.province_tax_on_tax ? round5(rate) * (round5(level_tax(p, Level::state)) + basis)
                                                   : round5(rate) * basis;
    set_level_tax(p, Level::city, tax);
  }
  return true;
}

// The rules of the state, city and county records; the first level that exempts an amount
// gives it to its own exempt amount. Under the state's rule code 10 the state record's rule
// serves every level, the secondary county and city included.
void ProductStep::product_rules(bool county_applies, bool local_applies) {
  double state_exempt = 0.0;
  const ProductRule state_rule = product_rule_of(p, st);
  // Codes 11 to 14 act on the secondary state or check several levels at once, so an override on
  // the state does not hold them back.
  const bool state_may_run = !overridden(Level::state) || (state_rule.code >= 11 && state_rule.code <= 14);
  const bool state_ran = state_may_run &&
                         taxcalc_apply_product_rule(s, p, state_rule, Level::state, state_exempt);
  if (state_exempt != 0.0) set_exempt_amount(p, Level::state, exempt_amount(p, Level::state) + state_exempt);
  const bool from_state = state_rule.code == kRuleFromState;

  // Runs a level's rule; its exempt amount goes to the level unless an earlier level took one.
  auto run = [&](Level l, bool wanted, const ProductRule& rule, bool earlier_exempted, double& exempted) {
    // The basis of the level still shrinks when an earlier level took the exempt amount; just the
    // recording is skipped, so that one exemption is not reported twice.
    if (!wanted || overridden(l)) return false;
    const bool ran = taxcalc_apply_product_rule(s, p, rule, l, exempted);
    if (exempted != 0.0 && !earlier_exempted) set_exempt_amount(p, l, exempt_amount(p, l) + exempted);
    return ran;
  };
  double city_exempt = 0.0;
  double county_exempt = 0.0;
  // The city runs before the county, so when both exempt something the city records it.
  const bool city_ran =
      run(Level::city, local_applies, from_state ? state_rule : product_rule_of(p, lo), state_exempt != 0.0, city_exempt);
  const bool county_ran = run(Level::county, county_applies, from_state ? state_rule : product_rule_of(p, cn),
                              state_exempt != 0.0 || city_exempt != 0.0, county_exempt);
  if (from_state) {
    double sec_county_exempt = 0.0;
    double sec_city_exempt = 0.0;
    run(Level::sec_county, s.flags.b_county_found != 0, state_rule, state_exempt != 0.0 || city_exempt != 0.0,
        sec_county_exempt);
    run(Level::sec_city, s.flags.b_local_found != 0, state_rule, state_exempt != 0.0, sec_city_exempt);
  }
  // Adds 1 for the state, 2 for the county and 4 for the city: state and city together give '5'.
  // If no rule ran, the class stays as it was.
  const int digit = (state_ran ? 1 : 0) + (county_ran ? 2 : 0) + (city_ran ? 4 : 0);
  if (digit > 0 && s.line_state != 14 && s.line_state != 52) s.work.product_class = static_cast<char>('0' + digit);
}

// The tests are in order of precedence: overrides on all six levels win, then a state step that
// did not apply, then the state's rate. A negative rate keeps the class already set.
char ProductStep::class_letter_14(bool state_applies, bool county_applies) const {
  bool all_overridden = true;
  for (Level l : kSix) all_overridden = all_overridden && overridden(l);
  if (all_overridden) return 'O';
  if (!state_applies) return 'G';
  const float rate = level_rate(p, Level::state);
  if (rate == 0.0f) return 'E';
  if (rate < 0.0f) return s.work.product_class;
  if (std::memcmp(p.product_code, "70000", 5) < 0) return 'O';
  if (!county_applies) return 'F';
  return county_rate_up ? 'T' : 'Y';
}

}  // namespace

bool taxcalc_wants_product_step(const EngineState& s, const Tax010Parm& p) {
  if (p.open_option == '1' || p.open_option == '3') return false;
  // The product code must fill its first five characters at most, with the rest of the field
  // blank, because the product files are keyed on five.
  if (taxdata::field_is_blank(p.product_code) || !taxdata::field_is_blank(p.product_code + 5, sizeof p.product_code - 5)) return false;
  const CalcWork& w = s.work;
  bool all_fixed = true;
  for (Level l : {Level::state, Level::county, Level::city, Level::sec_county, Level::sec_city})
    all_fixed = all_fixed && w.fixed_flag[level_index(l)];
  if (all_fixed) return false;
  // A wholly exempt line still goes on with state letter 'C', whose fail markers could otherwise
  // not take effect.
  if (w.all_exempt && p.level_type[level_index(Level::state)] != 'C') return false;
  // With no tax on any level there is nothing for a product to change.
  for (double tax : p.level_tax)
    if (tax != 0.0) return true;
  return false;
}

// Prepares the records, runs the levels in order and closes with the class and rates. The result
// is true on every path; whether a product applied is told by the product_found flag.
bool taxcalc_product_step(EngineState& s, Tax010Parm& p) {
  ProductStep step{s, p};
  product_rec_clear(step.st);
  product_rec_clear(step.cn);
  product_rec_clear(step.lo);
  step.local_byte = s.local_a != nullptr && reinterpret_cast<const char*>(s.local_a)[80] == 0;
  float saved_rates[8];
  std::memcpy(saved_rates, p.level_rate, sizeof saved_rates);

  bool all_overridden = true;
  for (Level l : kSix) all_overridden = all_overridden && step.overridden(l);
  bool state_applies = false;
  bool county_applies = false;
  bool local_applies = false;
  if (!all_overridden) {
    bool found = false;
    // Everything below depends on found, not on the state's own result, so lower levels can apply
    // when the state does not.
    state_applies = step.state_product(found);
    if (found) {
      auto mark = [&](bool applies, Level l, char letter) {
        if (applies && !step.not_taxed(l) && !p.no_tax_all && (letter == 'T' || letter == 'E'))
          set_level_code(p, l, kCodeProduct);
      };
      county_applies = step.county_product();
      mark(county_applies, Level::county, step.county_letter);
      local_applies = step.local_product();
      mark(local_applies, Level::city, step.city_letter);
      // The secondary county and city have no product record of their own here; one letter from
      // the state record serves both.
      for (Level l : {Level::sec_county, Level::sec_city}) {
        if (step.secondary_letter == 'E' && !step.not_taxed(l) && !step.overridden(l) && !p.no_tax_all) {
          set_level_code(p, l, kCodeProduct);
          step.zero(l);
        } else if (step.secondary_letter == 'T') {
          set_level_code(p, l, kCodeProduct);
        }
      }
    }
    // All three levels have applied and no tax is left, so the whole gross amount is exempt. The
    // bases go to 0 before the amount rules run, leaving those rules nothing more to exempt.
    if (p.calc_type == 'G' && state_applies && county_applies && local_applies) {
      bool untaxed = true;
      for (Level l : {Level::state, Level::county, Level::city, Level::sec_state, Level::sec_county, Level::sec_city,
                      Level::district})
        untaxed = untaxed && level_tax(p, l) == 0.0;
      if (untaxed) {
        for (Level l : {Level::state, Level::county, Level::city, Level::district, Level::sec_state,
                        Level::sec_county, Level::sec_city}) {
          set_exempt_amount(p, l, p.gross_amount);
          s.work.basis_of(l) = 0.0;
        }
      }
    }
    if (p.calc_type == 'G' && found) step.product_rules(county_applies, local_applies);
    s.flags.product_found = state_applies || county_applies || local_applies;
  }
  // Has to precede the restoring of rates below, which would hide the state rate of 0 that means
  // class 'E'.
  if (s.line_state == 14) s.work.product_class = step.class_letter_14(state_applies, county_applies);
  // A rate of 0 takes back its value from entry: a county rate of 0.02 zeroed for an exempt
  // product is reported as 0.02 beside a tax of 0.
  for (int i = 0; i < 8; ++i)
    if (p.level_rate[i] == 0.0f) p.level_rate[i] = saved_rates[i];
  return true;
}

}  // namespace taxengine
