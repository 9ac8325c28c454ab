// The district rates of state 44: choosing the jurisdictions' records, their rate parts and the
// admission of the parts under the local cap.
#include "state44_districts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "taxdata/field.h"
#include "levels.h"
#include "round5.h"
#include "tax_files.h"

namespace taxengine {
namespace {

using taxdata::RateGroup;
using taxdata::TCTaxMst;
using taxdata::TLTaxMst;

// A fraction, so 2 percent, shared by the admitted parts of both jurisdictions together.
constexpr double kLocalCap = 0.02;
constexpr int32_t kBeforeBothGroups = 45;
constexpr std::uint32_t kDistrictRateKind = 5;

// The order origin records are array elements and never null, so a blank state code is what marks
// them as absent.
template <typename Record>
bool present(const Record* r) {
  return r != nullptr && !taxdata::field_is_blank(r->state_code);
}

template <typename Record>
bool in_state_44(const Record* r) {
  return r != nullptr && std::memcmp(r->state_code, "44", 2) == 0;
}

// Two missing records count as the same city, one missing record as a different one. The whole
// fixed-width name is compared, padding included.
bool same_city(const TLTaxMst* a, const TLTaxMst* b) {
  const bool a_there = a != nullptr;
  const bool b_there = b != nullptr;
  if (!a_there || !b_there) return a_there == b_there;
  return std::memcmp(a->city_name, b->city_name, sizeof a->city_name) == 0;
}

// Points at records owned elsewhere; null means the jurisdiction has none.
struct Jurisdiction {
  const TLTaxMst* local = nullptr;
  const TCTaxMst* county = nullptr;
};

// The records of one jurisdiction and their parts: the local record's, then the county's.
struct Parts {
  RateParts local;
  RateParts county;
};

// The number picks the admission order in admit_parts. When a_primary is false, the A records fill
// the secondary levels and the B records the primary ones.
struct Choice {
  int number = 0;  // 0: the line is left as it is
  Jurisdiction a;
  Jurisdiction b;
  bool a_primary = true;
};

Choice choose_records(const EngineState& s) {
  const TLTaxMst* origin_local = &s.local[static_cast<int>(Point::order_origin)];
  const TCTaxMst* origin_county = &s.county[static_cast<int>(Point::order_origin)];
  // The B local record stands in for a missing A one. With no origin record either, compare and l2
  // are then the same record, the cities match, and the line becomes case 3.
  const TLTaxMst* l1 = present(s.local_a) ? s.local_a : s.local_b;
  const TLTaxMst* l2 = s.local_b;
  const TCTaxMst* c1 = s.county_a;
  const TCTaxMst* c2 = s.county_b;
  const bool origin = present(origin_local);
  const TLTaxMst* compare = origin ? origin_local : l1;
  const TCTaxMst* compare_county = origin ? origin_county : c1;

  Choice c;
  if (!in_state_44(l2)) return c;
  // l1 cannot be null here: if the A local record were missing, l1 would be l2, which has just
  // passed the state test.
  if (!in_state_44(l1)) {
    c.number = 1;
    c.a = {l1, nullptr};
  } else if (in_state_44(compare)) {
    if (!same_city(compare, l2)) {
      c.number = 2;
      c.a = {compare, compare_county};
      c.b = {l2, c2};
    } else {
      c.number = 3;
      c.a = {l2, c2};
    }
  } else if (!same_city(l1, l2)) {
    // Reached only when an order origin record is present but lies outside state 44, while both
    // local records lie inside it.
    c.number = 4;
    c.a = {l1, c1};
    c.b = {l2, c2};
    c.a_primary = false;
  } else {
    c.number = 5;
    c.a = {l2, c2};
  }
  return c;
}

// The group in force on the invoice date: the current one from its date on and before the
// previous one's date (the latter with code 45), else the previous one.
const RateGroup& choose_group(const Tax010Parm& p, const RateGroup& current, const RateGroup& previous,
                              bool& before_both) {
  before_both = std::memcmp(p.invoice_date, previous.effective_date, 8) < 0;
  if (std::memcmp(p.invoice_date, current.effective_date, 8) >= 0 || before_both) return current;
  return previous;
}

// The district area: its date, the two rates and the extensions after them.
constexpr std::size_t kDistrictArea = 30;
// The blank test reads 30 raw bytes from spd_date on, so extension_f must sit at the last of them:
// 101 + 29 = 130 here and 84 + 29 = 113 for the county. A changed record layout fails the build
// instead of testing the wrong bytes.
static_assert(offsetof(TLTaxMst, spd_date) == 101 && offsetof(TLTaxMst, extension_f) == 130);
static_assert(offsetof(TCTaxMst, spd_date) == 84 && offsetof(TCTaxMst, extension_f) == 113);

template <typename Record>
bool district_area_blank(const Record& r) {
  return taxdata::field_is_blank(reinterpret_cast<const char*>(&r) + offsetof(Record, spd_date), kDistrictArea);
}

// One record's parts; level is the level that takes a code 45.
template <typename Record>
void load_parts(Tax010Parm& p, const Record& r, const char* name, char code, Level level, RateParts& out) {
  out = RateParts{};
  bool before_both = false;
  const RateGroup& group = choose_group(p, r.current, r.previous, before_both);
  // The code survives to the end, because set_level writes only rate and tax.
  if (before_both) set_level_code(p, level, kBeforeBothGroups);
  if (district_area_blank(r)) {
    taxcalc_split_by_code(group, out, code);
    return;
  }
  const bool in_effect = std::memcmp(p.invoice_date, r.spd_date, 8) >= 0;
  const double district = taxcalc_spd_rate(in_effect ? r.spd_rate_from : r.spd_rate_before, p, name);
  out.district = district;
  // The group's sales and use rates include the district rate, so it is taken out to avoid
  // counting it twice: 0.02 with a district of 0.005 leaves 0.015.
  out.sales = round5(group.sales_rate) - district;
  out.use = round5(group.use_rate) - district;
  out.fourth = round5(group.secondary_rate);
  if (code == 'C' && !nearly(out.use + out.fourth, 0.00165)) out.district = 0.0;
  // The test uses the use part after the district was taken out. A use rate of 0.015, a district
  // of 0.005 and a fourth part of 0.01 give 0.02 and keep the district; a fourth part of 0.005
  // gives 0.015 and drops it.
  if (code == 'F' && !nearly(out.use + out.fourth, 0.02)) out.district = 0.0;
}

// Admits parts in the order of the case while their sum stays within the cap. The admitted
// table holds only what was admitted: a part counts as admitted when its place is not 0.
class Admission {
 public:
  // A part goes in whole or not at all, and a refusal does not end the admission. After 0.015, a
  // part of 0.01 is refused but a following 0.005 still fits at 0.02. The tolerance absorbs
  // floating-point noise in sums that meet the cap exactly.
  void admit(double x, double& place) {
    if (!(total_ + x <= kLocalCap + taxdata::kTolerance)) return;
    place = x;
    total_ += x;
  }
  // The local district part when there is one, else the county's.
  void district_of(const Parts& from, Parts& to) {
    // A local district that exceeds the cap is not replaced by the county's; the county's is tried
    // only when the local one is 0.
    if (from.local.district != 0.0)
      admit(from.local.district, to.local.district);
    else
      admit(from.county.district, to.county.district);
  }
  void fourth_of(const Parts& from, Parts& to) {
    if (from.local.fourth != 0.0)
      admit(from.local.fourth, to.local.fourth);
    else
      admit(from.county.fourth, to.county.fourth);
  }

 private:
  double total_ = 0.0;
};

// The order of the calls is the priority, since earlier parts use up the cap. aa and ab must come
// in zeroed, because a refused part leaves its place untouched.
void admit_parts(int number, const Parts& a, const Parts& b, Parts& aa, Parts& ab) {
  Admission cap;
  switch (number) {
    case 1:
      cap.admit(a.local.use, aa.local.use);
      cap.admit(a.county.use, aa.county.use);
      cap.district_of(a, aa);
      cap.fourth_of(a, aa);
      break;
    case 2:
      cap.admit(a.local.sales, aa.local.sales);
      cap.admit(a.county.sales, aa.county.sales);
      cap.district_of(a, aa);
      // B's use part fills in only where A's matching sales part is zero or was refused. If A's
      // local sales of 0.01 and county sales of 0.005 are in, both B use parts are skipped and
      // 0.005 remains for what follows.
      if (aa.local.sales == 0.0) cap.admit(b.local.use, ab.local.use);
      if (aa.county.sales == 0.0) cap.admit(b.county.use, ab.county.use);
      if (aa.local.district == 0.0 && aa.county.district == 0.0) cap.district_of(b, ab);
      cap.fourth_of(b, ab);
      break;
    case 3:
    case 5:
      // One jurisdiction only: ab stays zero, so the secondary levels end with rate 0.
      cap.admit(a.local.sales, aa.local.sales);
      cap.admit(a.county.sales, aa.county.sales);
      cap.district_of(a, aa);
      cap.fourth_of(a, aa);
      break;
    case 4:
      // Case 2 with the roles turned round: B's sales parts go first and A's use parts fill the
      // gaps.
      cap.admit(b.local.sales, ab.local.sales);
      cap.admit(b.county.sales, ab.county.sales);
      cap.district_of(b, ab);
      if (ab.local.sales == 0.0) cap.admit(a.local.use, aa.local.use);
      if (ab.county.sales == 0.0) cap.admit(a.county.use, aa.county.use);
      if (a.local.district != 0.0) {
        if (ab.local.district == 0.0) cap.admit(a.local.district, aa.local.district);
      } else {
        cap.admit(a.county.district, aa.county.district);
      }
      cap.fourth_of(a, aa);
      break;
    default: break;
  }
}

// Meant for admitted parts, where each case takes either sales or use from a record. Loaded parts
// hold both and would count twice.
double sum(const RateParts& r) { return r.sales + r.use + r.district + r.fourth; }

// Adds 1, 2 and 4, so the digit runs from '0' to '7' and tells which parts are in: sales with a
// fourth part gives '5'.
char digit(const RateParts& r) {
  int d = 0;
  if (r.sales != 0.0 || r.use != 0.0) d += 1;
  if (r.district != 0.0) d += 2;
  if (r.fourth != 0.0) d += 4;
  return static_cast<char>('0' + d);
}

void set_level(EngineState& s, Tax010Parm& p, Level l, double rate) {
  set_level_rate(p, l, static_cast<float>(rate));
  // The tax comes from the double rate, not from the float just stored.
  set_level_tax(p, l, round5(rate) * s.work.basis_of(l));
}

}  // namespace

// Parts must come in zeroed, since codes without a case leave district and fourth as they are.
void taxcalc_split_by_code(const RateGroup& group, RateParts& parts, char code) {
  const double sales = round5(group.sales_rate);
  const double use = round5(group.use_rate);
  const double secondary = round5(group.secondary_rate);
  parts.sales = sales;
  parts.use = use;
  auto take_district = [&](double t) {
    parts.district = t;
    parts.sales = sales - t;
    parts.use = use - t;
  };
  switch (code) {
    case 'A': case 'D': case 'E': case 'H': case 'L': case 'S': parts.fourth = secondary; break;
    case '1': case '4': case '5': take_district(0.005); break;
    case '3': case '6': case '7': take_district(0.0025); break;
    case '8': take_district(0.01); break;
    case '2':
      parts.district = sales;
      parts.sales = parts.use = 0.0;
      break;
    case 'C':
      parts.district = nearly(sales + secondary, 0.00165) ? 0.00125 : 0.0;
      parts.fourth = secondary;
      break;
    case 'F':
      // Sales of 0.015 and a secondary rate of 0.005 make 0.02, so 0.005 moves to the district and
      // sales keep 0.01. Any other sum moves nothing.
      take_district(nearly(sales + secondary, 0.02) ? 0.005 : 0.0);
      parts.fourth = secondary;
      break;
    default: break;
  }
}

// A blank field and a failure both return 0.0; only the return code and the message tell them
// apart.
double taxcalc_spd_rate(const char (&field)[6], Tax010Parm& p, const char* record_name) {
  if (taxdata::field_is_blank(field)) return 0.0;
  const int value = taxdata::field_is_numeric(field) ? taxdata::field_to_int(field, sizeof field) : -1;
  if (value < 0) {
    char text[160];
    std::snprintf(text, sizeof text, "Unable to process %s SPD rate string. No further processing occurred.",
                  record_name);
    tax_files().set_message(text, kDistrictRateKind);
    p.return_code = QLT_RC_TAX_MASTER;
    return 0.0;
  }
  // The field counts millionths: 005000 becomes 0.05 and then 0.005. Rounding before the division
  // by ten keeps the sixth decimal.
  return round5(value * 0.00001) / 10.0;
}

void taxcalc_state44_rules(EngineState& s, Tax010Parm& p) {
  const Choice c = choose_records(s);
  if (c.number == 0) return;
  const bool b_primary = !c.a_primary;
  const Level a_city = c.a_primary ? Level::city : Level::sec_city;
  const Level a_county = c.a_primary ? Level::county : Level::sec_county;
  const Level b_city = b_primary ? Level::city : Level::sec_city;
  const Level b_county = b_primary ? Level::county : Level::sec_county;

  Parts a;
  Parts b;
  // Each nonzero case sets A's local record, so it needs no null test. B's is set in cases 2 and 4
  // only.
  load_parts(p, *c.a.local, "Juris A local record", c.a.local->exception_code, a_city, a.local);
  if (c.b.local != nullptr)
    load_parts(p, *c.b.local, "Juris B local record", c.b.local->exception_code, b_city, b.local);
  // A zero local indicator keeps the county out: its parts stay 0 and add nothing to the county
  // level.
  if (c.a.local->local_indicator != 0 && present(c.a.county))
    load_parts(p, *c.a.county, "Juris A county record", c.a.county->exception_code, a_county, a.county);
  if (c.b.local != nullptr && c.b.local->local_indicator != 0 && present(c.b.county))
    load_parts(p, *c.b.county, "Juris B county record", c.b.county->exception_code, b_county, b.county);

  Parts aa;
  Parts ab;
  admit_parts(c.number, a, b, aa, ab);

  // Digits 1 and 3 belong to the primary city and county, 2 and 4 to the secondary ones.
  RuleDigits& digits = s.work.rule_digits;
  const int a_city_digit = c.a_primary ? 0 : 1;
  const int a_county_digit = c.a_primary ? 2 : 3;
  digits.digits[a_city_digit] = digit(aa.local);
  digits.digits[a_county_digit] = digit(aa.county);
  // The differences give the other place of each pair. In case 4, A takes indexes 1 and 3, which
  // leaves 1 - 1 = 0 and 5 - 3 = 2 for B.
  digits.digits[1 - a_city_digit] = digit(ab.local);
  digits.digits[5 - a_county_digit] = digit(ab.county);
  for (char d : digits.digits) digits.set = digits.set || d != '0';

  for (Level l : {Level::sec_county, Level::sec_city})
    if (level_type(p, l) == 'S') level_type(p, l) = 'U';

  // The four levels are written even when nothing was admitted, so rates they held before are
  // replaced by 0.
  set_level(s, p, a_city, sum(aa.local));
  set_level(s, p, a_county, sum(aa.county));
  set_level(s, p, b_city, sum(ab.local));
  set_level(s, p, b_county, sum(ab.county));

  // The secondary county is named after the record that gave its rate.
  const TCTaxMst* sec_county = c.a_primary ? c.b.county : c.a.county;
  if (level_rate(p, Level::sec_county) != 0.0f && sec_county != nullptr) {
    std::memcpy(p.sec_county_code, sec_county->county_code, sizeof p.sec_county_code);
    std::memcpy(p.sec_county_name, sec_county->county_name, sizeof p.sec_county_name);
  }
}

}  // namespace taxengine
