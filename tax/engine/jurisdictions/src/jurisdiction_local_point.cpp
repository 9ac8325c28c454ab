// The local point rules, one case per rule.
#include "jurisdiction_local_point.h"

#include <cstring>

#include "jurisdiction_points.h"

namespace taxengine {
namespace {

// In the rules below the capital letters name the points, and the small f, o and a tell whether
// that point lies in the ship-to state.
constexpr Point F = Point::ship_from;
constexpr Point T = Point::ship_to;
constexpr Point A = Point::order_accept;
constexpr Point O = Point::order_origin;

// The city names of rule 14, of which only the first four characters count.
bool is_borough_name(const char* city) {
  static constexpr const char* kNames[] = {"BRONX",       "BROOKLYN",    "NEW YORK", "STATEN ISLAND",
                                           "FAR ROCKAWAY", "FLORAL PARK", "FLUSHING", "JAMAICA",
                                           "LONG ISLAND CITY", "QUEENS"};
  // The comparison is case-sensitive and needs no terminator in the city field: "NEW YORK" is
  // recognised by "NEW ", with the space.
  for (const char* name : kNames)
    if (std::memcmp(city, name, 4) == 0) return true;
  return false;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Leaves the fourth letter and the secondary letters as they are.
void set_three(JurisBlock& j, char letter) { j.state_type = j.county_type = j.city_type = letter; }

// Origin, else acceptance, else ship-from.
Point origin_accept_or_from(const JurisContext& c) { return c.here(O) ? O : c.here(A) ? A : F; }

// The origin point when its local records tax and were found, with the sales rate of the
// record group that is current.
void rule_15(JurisContext& c) {
  const bool f = c.here(F), o = c.here(O), a = c.here(A);
  // Origin supplies the city only if ship-from lies in the ship-to state too. With origin alone in
  // that state, ship-to is used and the city letter becomes 'U'; with none of the three points
  // there it becomes 'N'.
  if (f && o && c.local(O).current.sales_rate > 0.0f && c.local_found(O)) {
    taxjur_use_point(c, O);
    c.j.city_type = 'S';
  } else {
    taxjur_use_point(c, T);
    c.j.city_type = f || o || a ? 'U' : 'N';
  }
  // The county is decided separately from the city, so the city can come from ship-to while the
  // county comes from origin.
  if (f && o && c.county(O).current.sales_rate > 0.0f && c.county_found(O)) {
    taxjur_county_as_secondary(c, O);
    c.j.county_type = 'S';
  } else {
    taxjur_county_as_secondary(c, T);
    c.j.county_type = f || o || a ? 'U' : 'N';
  }
  // Must follow the county choice: when a secondary record of the point is usable, this call
  // replaces the secondary county set above; when none is, that choice stands.
  taxjur_secondary_from(c, o && c.city_matches(O) ? O : T);
  c.set_secondary_letters('S');
}

}  // namespace

// Type letters that a case does not write keep their value from before the call. Cases that copy
// city_type into the secondary letters therefore need that letter to be settled beforehand.
void taxjur_local_point_rule(JurisContext& c, int32_t rule) {
  JurisBlock& j = c.j;
  const bool f = c.here(F), o = c.here(O), a = c.here(A), same = c.same_state;
  const bool d = c.delivery(), use_s = c.use_s(), use_r_or_s = c.use_s() || c.use_r();
  const auto use = [&c](Point x) { taxjur_use_point(c, x); };
  const auto sec = [&c](Point x) { taxjur_secondary_from(c, x); };
  switch (rule) {
    case 1: use(T); break;
    case 2: use(F); break;
    case 3: use(d ? T : F); break;
    case 4:
      use(O);
      sec(O);
      break;
    case 6: use(o ? O : d ? T : F); break;
    case 7: use(o ? O : F); break;
    case 8: use(origin_accept_or_from(c)); break;
    case 9: use(o ? O : a ? A : d ? T : F); break;
    case 10:
      // Can choose nothing: with a blank use code, origin and acceptance outside the ship-to state
      // and same_state false, no branch applies and the local point stays as it was. Rule 11 can
      // end the same way.
      if (use_r_or_s || (!o && !a && same)) use(T);
      else if (o) use(O);
      else if (a) use(A);
      break;
    case 11:
      if (same) use(d ? T : F);
      else if (o) use(O);
      else if (a) use(A);
      break;
    case 12: use(a ? A : o ? O : T); break;
    case 13:
      use(a ? A : f ? F : T);
      sec(T);
      // Comes after sec(T), which may point the secondary county at a stored copy; this call
      // points it at the live ship-to county record and sets its found flag anew.
      taxjur_county_as_secondary(c, T);
      c.set_secondary_letters(j.city_type);
      break;
    case 14:
      use(T);
      if (use_s) {
        j.state_type = 'N';
        c.set_secondary_letters('N');
        // Only the primary county and city letters depend on the city name; the state letter and
        // the secondary letters are 'N' for every use code 'S'.
        j.city_type = j.county_type = is_borough_name(j.ship_to.city) ? 'S' : 'N';
      }
      break;
    case 15: rule_15(c); break;
    case 16:
      if (a) {
        use(A);
        sec(A);
      } else if (f) {
        use(F);
        c.s.county_b = &c.county(F);
      } else {
        use(T);
        j.county_type = j.city_type = 'S';
        sec(T);
        taxjur_county_as_secondary(c, T);
        c.set_secondary_letters(j.city_type);
      }
      break;
    // The tests run from left to right. With use code 'R', origin and acceptance outside the state
    // and delivery code 'O', the result is ship-from; with delivery code 'D' it is ship-to.
    case 17: use(use_s ? T : o ? O : a ? A : !d ? F : T); break;
    case 18: use(c.county(T).current.sales_rate == 0.0f ? T : A); break;
    case 19: use(use_r_or_s ? T : o ? O : F); break;
    case 20:
      // The state letter depends on same_state alone, so it can be 'U' even when origin lies in
      // the state and supplies the local jurisdiction.
      if (!same) j.state_type = 'U';
      if (!o) {
        use(T);
        j.county_type = j.city_type = 'U';
        c.set_secondary_letters('U');
      } else {
        use(O);
      }
      break;
    case 21:
      if (use_s) {
        use(T);
      } else if (!o || !same) {
        use(T);
        set_three(j, 'U');
        c.set_secondary_letters('U');
      } else {
        use(O);
      }
      break;
    case 22: {
      bool test;
      // With local option '1' any of the three points in the ship-to state gives 'S'. Otherwise
      // the county code of origin has to equal that of ship-to, whichever point is used.
      if (c.local(T).local_option == '1') {
        use(T);
        test = o || a || f;
      } else {
        use(o ? O : T);
        test = c.county_matches(O);
      }
      j.city_type = test ? 'S' : 'N';
      break;
    }
    case 23: use(use_r_or_s ? T : A); break;
    case 24:
      if (f) {
        use(F);
        j.county_type = j.city_type = 'S';
      } else {
        use(T);
        j.county_type = j.city_type = 'N';
      }
      sec(T);
      c.set_secondary_letters('S');
      break;
    case 25: {
      use(o ? O : f ? F : T);
      sec(T);
      const char to_code = c.local(T).exception_code;
      // The letter test keeps two blank or two numeric exception codes from counting as shared.
      // Equal codes also count only when ship-from lies in the ship-to state.
      const bool shared = f && is_letter(to_code) && to_code == c.local(F).exception_code;
      j.sec_county_type = j.sec_city_type = shared ? 'S' : 'U';
      break;
    }
    case 26:
      if (use_s) {
        use(T);
        set_three(j, 'S');
      } else {
        use(o ? O : !f ? A : F);
      }
      break;
    case 27: use(!d && f ? F : T); break;
    case 28:
      use(o ? O : f ? F : T);
      sec(T);
      j.sec_county_type = c.county_matches(F) ? 'S' : 'U';
      j.sec_city_type = c.city_matches(F) ? 'S' : 'U';
      // Copies the primary city letter, which this rule does not set itself.
      j.sec_state_type = j.city_type;
      break;
    case 29: use(a ? A : o ? O : f ? F : T); break;
    case 30: use(o ? O : T); break;
    case 31: use(a ? A : !f ? (o ? O : T) : F); break;
    case 32:
      if (use_s && !d) {
        use(T);
        set_three(j, 'S');
      } else {
        use(origin_accept_or_from(c));
      }
      break;
    case 33:
      set_three(j, f || o || a ? 'S' : 'U');
      use(f ? F : T);
      sec(f ? F : T);
      break;
    case 34: use(use_s ? T : f ? F : !o ? A : O); break;
    case 35: use(o ? O : f ? F : T); break;
    case 36:
      if (use_s) {
        use(T);
      } else if (!f && !o && !a) {
        use(T);
        set_three(j, 'U');
      } else {
        set_three(j, 'S');
        // Ship-from is used only when the goods are not delivered. With origin alone in the state
        // the letters are still 'S', but ship-to supplies the locality.
        use(f && !d ? F : T);
      }
      break;
    case 37:
      if (use_s) {
        // For use code 'S' a point other than ship-to needs delivery: origin comes first, then
        // ship-from. Without delivery ship-to is used even if both lie in the state.
        use(d && o ? O : f && d ? F : T);
        set_three(j, 'S');
      } else {
        use(o ? O : f ? F : a ? A : T);
      }
      break;
    case 38: use(A); break;
    case 39: {
      j.state_type = 'S';
      char letter = 'S';
      // Example for use code 'R' with ship-from outside the state: if origin is inside, the state
      // letter stays 'S' and the county and city letters become 'U'; if acceptance is outside too,
      // as well as origin, the state letter is also 'U'.
      if (!use_s && !f) {
        if (!o && !a) j.state_type = 'U';
        letter = 'U';
        use(T);
      } else if (!use_s) {
        use(!d ? F : T);
      } else {
        use(T);
      }
      j.county_type = j.city_type = j.sec_county_type = j.sec_city_type = letter;
      break;
    }
    case 40:
      if (use_s) {
        use(T);
      } else if (!d && f) {
        use(F);
      } else {
        use(T);
        // Ship-from is known to be outside the ship-to state here, since the branch above took the
        // undelivered case with ship-from inside. A delivered line keeps its letters.
        if (!d) {
          set_three(j, 'U');
          j.fourth_type = j.sec_state_type = 'U';
        }
      }
      break;
    default: break;
  }
}

}  // namespace taxengine
