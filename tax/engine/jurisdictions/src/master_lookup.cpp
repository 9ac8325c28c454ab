// Tax master lookups of tax and jurisdiction requests.
#include "master_lookup.h"

#include <cstdio>
#include <cstring>

#include "taxdata/field.h"
#include "levels.h"
#include "province.h"
#include "tax_files.h"

namespace taxengine {
namespace {

// Finds the local and county tax master records behind an address and completes the address fields
// from them. taxmst_locate does the work for one point: it clears the point's buffers, settles the
// ZIP and geo code to search with, finds the local record and, depending on that record, the
// county record. tax010_locate_jurisdictions runs it for a line's primary and then secondary
// address, taxjur_locate_points for four points in a fixed order. Points already done are passed
// along as earlier, so their records in the engine state can be copied instead of read. Return
// values report read failures only; a record that does not exist shows in the found flags.
constexpr int kCanada = 52;
constexpr int32_t kFromMasterCode = 20;
constexpr int32_t kNoLocalCode = 22;
constexpr int32_t kNoSecCountyCode = 23;
constexpr int kZipGeoKey = 0;
constexpr int kCityKey = 1;

int index_of(Point p) { return static_cast<int>(p); }

// Compares whole fixed-width fields, trailing blanks included; the shared N keeps fields of
// different length from being compared.
template <std::size_t N>
bool same(const char (&a)[N], const char (&b)[N]) {
  return std::memcmp(a, b, N) == 0;
}

// Two size parameters let a call with unequal fields reach the static_assert and fail there with a
// clear cause.
template <std::size_t N, std::size_t M>
void take(char (&to)[N], const char (&from)[M]) {
  static_assert(N == M);
  std::memcpy(to, from, N);
}

bool two_digits(const char* geo) { return taxdata::field_is_numeric(geo, 2); }

// Searches by ZIP and geo code when the geo code is two digits, otherwise by ZIP and city name. On
// a miss the point's buffer keeps the blanks taxmst_locate gave it.
bool find_local(EngineState& s, const char (&state)[2], const AddressGroup& g, MasterKey& used, Point point,
                std::span<const Point> earlier, bool& found) {
  taxdata::TLTaxMst& local = s.local[index_of(point)];
  const bool by_geo = two_digits(used.geo);
  for (Point e : earlier) {
    const int k = index_of(e);
    const taxdata::TLTaxMst& r = s.local[k];
    if (!s.local_found[k] || !same(r.state_code, state) || std::memcmp(r.zip_code, used.zip, 5) != 0) continue;
    // In a geo search, an earlier record with a blank county code is not reused, and the file is
    // read instead.
    const bool match = by_geo ? std::memcmp(r.geo_code, used.geo, 2) == 0 && !taxdata::field_is_blank(r.county_code)
                              : same(r.city_name, g.city);
    if (match) {
      local = r;
      found = true;
      return true;
    }
  }
  taxdata::TLTaxMst key;
  // The key is a whole record that the read also fills, so unset fields must be blanks and not
  // leftover memory.
  std::memset(&key, ' ', sizeof key);
  take(key.state_code, state);
  std::memcpy(key.zip_code, used.zip, 5);
  TaxFileCalls& files = tax_files();
  found = false;
  if (by_geo) {
    std::memcpy(key.geo_code, used.geo, 2);
    if (!files.read_local_master(key, kZipGeoKey, false, found)) return false;
  } else {
    // The city's first record of the ZIP code, whatever its geo code; else its geo code "00".
    take(key.city_name, g.city);
    if (!files.read_local_master(key, kCityKey, true, found)) return false;
    // A hit on this read is not proof of a match, so state, ZIP and city are compared again before
    // the record counts as found.
    found = found && same(key.state_code, state) && std::memcmp(key.zip_code, used.zip, 5) == 0 &&
            same(key.city_name, g.city);
    if (!found) {
      // The first read may have overwritten the key with another record, so it is rebuilt from
      // scratch.
      std::memset(&key, ' ', sizeof key);
      take(key.state_code, state);
      std::memcpy(key.zip_code, used.zip, 5);
      take(key.city_name, g.city);
      std::memcpy(key.geo_code, "00", 2);
      if (!files.read_local_master(key, kCityKey, false, found)) return false;
    }
  }
  if (found) local = key;
  return true;
}

// county_code must point to at least three characters; it needs no terminator. State and county
// code alone identify the record, so points with different ZIP codes can share one.
bool find_county(EngineState& s, const char (&state)[2], const char* county_code, Point point,
                 std::span<const Point> earlier, bool& found) {
  taxdata::TCTaxMst& county = s.county[index_of(point)];
  for (Point e : earlier) {
    const int k = index_of(e);
    const taxdata::TCTaxMst& r = s.county[k];
    if (s.county_found[k] && same(r.state_code, state) && std::memcmp(r.county_code, county_code, 3) == 0) {
      county = r;
      found = true;
      return true;
    }
  }
  taxdata::TCTaxMst key;
  std::memset(&key, ' ', sizeof key);
  take(key.state_code, state);
  std::memcpy(key.county_code, county_code, 3);
  found = false;
  if (!tax_files().read_county_master(key, found)) return false;
  if (found) county = key;
  return true;
}

}  // namespace

bool taxmst_locate(EngineState& s, int state_number, const AddressGroup& g, Point point,
                   std::span<const Point> earlier, MasterKey& used) {
  const int i = index_of(point);
  // Cleared before any return, so a record from a previous request cannot show through when this
  // lookup ends early.
  std::memset(&s.local[i], ' ', sizeof s.local[i]);
  std::memset(&s.county[i], ' ', sizeof s.county[i]);
  s.local_found[i] = s.county_found[i] = false;
  take(used.zip, g.zip);
  take(used.geo, g.geo);
  // State 0, a number past the table or a state without taxes is a normal miss: no read takes
  // place, and used already holds the address's own ZIP and geo code.
  if (state_number <= 0 || state_number >= taxdata::kStateRows || !s.state_taxes[state_number].any()) return true;

  char state[2];
  char text[16];
  // State 5 becomes "05"; only the two digits are copied, not the terminator.
  std::snprintf(text, sizeof text, "%02d", state_number);
  std::memcpy(state, text, 2);
  // A ZIP such as "H2X  " is not numeric, so the province row found by city and first letter
  // supplies the ZIP and geo code to search with. They go into used; the address itself is
  // unchanged. Without a matching row the address's own values stay.
  if (state_number == kCanada && !taxdata::field_is_numeric(g.zip)) {
    if (const Province* row = province_for_lookup(g.city, g.zip[0])) {
      std::memcpy(used.zip, row->zip, 5);
      std::memcpy(used.geo, row->geo, 2);
    }
  }
  // With neither geo code nor city there would be only a blank name to search by. ZIP 90001 alone
  // is therefore looked up as 90001 with geo code "00".
  if (state_number != kCanada && !two_digits(used.geo) && taxdata::field_is_blank(g.city)) std::memcpy(used.geo, "00", 2);

  bool local_found = false;
  if (!find_local(s, state, g, used, point, earlier, local_found)) return false;
  s.local_found[i] = local_found;
  const taxdata::TLTaxMst& local = s.local[i];
  // The county is looked up only behind a local record with a nonzero indicator, so a set county
  // flag implies a set local flag for the same point.
  if (!local_found || local.local_indicator == 0) return true;

  // A numeric county in the address wins over the one in the local record.
  const char* county_code = taxdata::field_is_numeric(g.county) ? g.county : local.county_code;
  bool county_found = false;
  if (!find_county(s, state, county_code, point, earlier, county_found)) return false;
  s.county_found[i] = county_found;
  return true;
}

bool tax010_locate_jurisdictions(EngineState& s, Tax010Parm& p) {
  if (s.flags.military) return true;
  const int n = s.line_state;
  const int a = index_of(Point::ship_from);
  const int b = index_of(Point::ship_to);

  // Jurisdiction A: the line's own address.
  AddressGroup primary;
  std::memset(&primary, ' ', sizeof primary);
  take(primary.state, p.state_code);
  // Remembered now because p.county_code may be filled from the local record below.
  const bool county_given = taxdata::field_is_numeric(p.county_code);
  if (county_given) {
    take(primary.county, p.county_code);
    set_level_code(p, Level::county, kFromMasterCode);
  }
  take(primary.city, p.city_name);
  take(primary.zip, p.zip_code);
  take(primary.geo, p.geo_code);
  take(primary.zip_ext, p.zip_ext);
  MasterKey used_a;
  if (!taxmst_locate(s, n, primary, Point::ship_from, {}, used_a)) {
    p.return_code = QLT_RC_TAX_MASTER;
    return false;
  }
  s.flags.a_local_found = s.local_found[a];
  s.flags.a_county_found = s.county_found[a];
  if (s.flags.a_local_found) {
    const taxdata::TLTaxMst& r = s.local[a];
    // These comparisons need the caller's values, so they must stay ahead of the two copies that
    // overwrite the geo code and city. A given geo "01" against a record's "02" sets code 20.
    const bool geo_differs = two_digits(p.geo_code) && !same(p.geo_code, r.geo_code);
    const bool city_differs = !taxdata::field_is_blank(p.city_name) && !same(p.city_name, r.city_name);
    const bool both_blank = taxdata::field_is_blank(p.geo_code) && taxdata::field_is_blank(p.city_name) && r.local_indicator != 0;
    if (geo_differs || city_differs || both_blank) set_level_code(p, Level::city, kFromMasterCode);
    take(p.geo_code, r.geo_code);
    take(p.city_name, r.city_name);
    if (!county_given) take(p.county_code, r.county_code);
  } else if (s.state_taxes[n].local) {
    set_level_code(p, Level::city, kNoLocalCode);
  }
  if (s.flags.a_county_found) take(p.county_name, s.county[a].county_name);

  // Jurisdiction B: the secondary address, filled from the primary where it is blank.
  AddressGroup secondary;
  std::memset(&secondary, ' ', sizeof secondary);
  take(secondary.state, p.state_code);
  const bool sec_zip_given = !taxdata::field_is_blank(p.sec_zip_code);
  take(secondary.zip, sec_zip_given ? p.sec_zip_code : p.zip_code);
  // p.geo_code was completed by jurisdiction A above, so a blank secondary geo code inherits the
  // located one.
  take(secondary.geo, taxdata::field_is_blank(p.sec_geo_code) ? p.geo_code : p.sec_geo_code);
  // The primary county is inherited only if no secondary county, ZIP or city was given; otherwise
  // it could belong to a different place.
  if (taxdata::field_is_numeric(p.sec_county_code) || sec_zip_given || !taxdata::field_is_blank(p.sec_city_name))
    take(secondary.county, p.sec_county_code);
  else
    take(secondary.county, p.county_code);
  // The city is not inherited: when it is blank, the geo code decides the search.
  take(secondary.city, p.sec_city_name);
  take(secondary.zip_ext, p.sec_zip_ext);
  MasterKey used_b;
  static constexpr Point kBeforeB[] = {Point::ship_from};
  if (!taxmst_locate(s, n, secondary, Point::ship_to, kBeforeB, used_b)) {
    p.return_code = QLT_RC_TAX_MASTER;
    return false;
  }
  const taxdata::StateRow& row = line_row(s);
  // The state's row can veto a record that was located, so these flags may be false while the
  // point's own found flags are true.
  s.flags.b_local_found = s.local_found[b] && row.sec_local_ok != '0';
  s.flags.b_county_found = s.county_found[b] && row.sec_county_ok != '0';

  // One code at most is set, and a missing local record takes precedence over a missing county.
  if (sec_zip_given && !s.flags.b_local_found)
    set_level_code(p, Level::sec_city, kNoLocalCode);
  else if (taxdata::field_is_numeric(secondary.county) && !s.flags.b_county_found)
    set_level_code(p, Level::sec_county, kNoSecCountyCode);

  // The local buffer is filled even when only the county flag is set, since a county is not looked
  // up without a local record. Without a county record the copied county name is blank.
  if (s.flags.b_local_found || s.flags.b_county_found) {
    std::memcpy(p.sec_zip_code, used_b.zip, 5);
    take(p.sec_city_name, s.local[b].city_name);
    take(p.sec_county_name, s.county[b].county_name);
    if (!two_digits(p.sec_geo_code)) std::memcpy(p.sec_geo_code, n == kCanada ? used_b.geo : s.local[b].geo_code, 2);
    if (s.flags.b_county_found && !taxdata::field_is_numeric(p.sec_county_code))
      take(p.sec_county_code, s.county[b].county_code);
  }
  return true;
}

bool taxjur_locate_points(EngineState& s, JurisBlock& j, int32_t& return_code) {
  struct PointRef {
    Point point;
    AddressGroup JurisBlock::*group;
    int rc_index;
  };
  static constexpr PointRef kOrder[] = {
      {Point::ship_to, &JurisBlock::ship_to, QLT_POINT_SHIP_TO},
      {Point::ship_from, &JurisBlock::ship_from, QLT_POINT_SHIP_FROM},
      {Point::order_origin, &JurisBlock::order_origin, QLT_POINT_ORDER_ORIGIN},
      {Point::order_accept, &JurisBlock::order_accept, QLT_POINT_ORDER_ACCEPT},
  };
  // Must list the points in the same order as kOrder: the first k entries are passed as already
  // located, none for ship-to and two for order origin.
  static constexpr Point kPoints[] = {Point::ship_to, Point::ship_from, Point::order_origin, Point::order_accept};
  for (std::size_t k = 0; k < 4; ++k) {
    const PointRef& ref = kOrder[k];
    MasterKey used;
    const std::span<const Point> earlier(kPoints, k);
    if (!taxmst_locate(s, s.point_state[index_of(ref.point)], j.*(ref.group), ref.point, earlier, used)) {
      j.juris_rc = QLT_RC_TAX_MASTER;
      return_code = QLT_RC_TAX_MASTER;
      return false;
    }
  }
  for (const PointRef& ref : kOrder) {
    const int i = index_of(ref.point);
    int32_t& rc = j.point_rc[ref.rc_index];
    // Code 1 is dropped when neither record exists for the point.
    if (!s.local_found[i] && !s.county_found[i] && rc == 1) rc = 0;
    if (!s.local_found[i] || s.point_state[i] == kCanada) continue;
    AddressGroup& g = j.*(ref.group);
    const taxdata::TLTaxMst& r = s.local[i];
    take(g.county, s.county_found[i] ? s.county[i].county_code : r.county_code);
    take(g.zip, r.zip_code);
    take(g.geo, r.geo_code);
    if (!same(g.city, r.city_name)) {
      take(g.city, r.city_name);
      // Marks a city name replaced from the record: 0 becomes 7 and 1 becomes 8, while codes from
      // 2 up stay as they are.
      if (rc < 2) rc += 7;
    }
  }
  return true;
}

}  // namespace taxengine
