// Destination, county and city rules.
#include "jurisdiction_rules.h"

#include <cstring>

#include "jurisdiction_points.h"

namespace taxengine {
namespace {

constexpr Point F = Point::ship_from;
constexpr Point T = Point::ship_to;
constexpr Point A = Point::order_accept;
constexpr Point O = Point::order_origin;

// The ship-from address over the ship-to address (the caller gets its own back at the end).
void ship_from_as_ship_to(JurisBlock& j) {
  // Overwrites the ship-to address in the block but not the stored state numbers. Afterwards
  // county_matches and city_matches hold for ship-from, while here() still compares with the
  // original ship-to state.
  std::memcpy(j.ship_to.state, j.ship_from.state, sizeof j.ship_to.state);
  std::memcpy(j.ship_to.city, j.ship_from.city, sizeof j.ship_to.city);
  std::memcpy(j.ship_to.county, j.ship_from.county, sizeof j.ship_to.county);
  std::memcpy(j.ship_to.zip, j.ship_from.zip, sizeof j.ship_to.zip);
  std::memcpy(j.ship_to.zip_ext, j.ship_from.zip_ext, sizeof j.ship_to.zip_ext);
  std::memcpy(j.ship_to.geo, j.ship_from.geo, sizeof j.ship_to.geo);
}

}  // namespace

// Tells whether the destination rule claims the line. The small letters mean that the point lies
// in the ship-to state; same_state is taken from the context as it stands, and an unlisted rule
// claims nothing.
bool taxjur_dest_claims(JurisContext& c, int32_t rule) {
  const bool f = c.here(F), a = c.here(A), o = c.here(O), same = c.same_state;
  switch (rule) {
    case 1: return same;
    case 2: return f;
    case 3: return a;
    case 4: return o;
    case 5: return o || same;
    case 6: return a || same;
    case 7: return o || f;
    case 8: return o || a;
    case 9: return o || a || same;
    case 10: return o || a || f || same;
    case 11: return o && a && same;
    case 12: return true;
    case 13: return a || f;
    case 14: return o && same;
    case 15: return o || a || f;
    case 16: return c.use_r() || o || same;
    case 17:
      if (c.delivery()) return o || a || f;
      // A line that is not delivered is claimed in any case. If ship-from lies in another state,
      // its address takes the place of ship-to, so rules that run later compare against the new
      // address.
      if (!f) ship_from_as_ship_to(c.j);
      return true;
    default: return false;
  }
}

void taxjur_county_rule(JurisContext& c, int32_t rule) {
  const bool o = c.here(O), a = c.here(A), f = c.here(F), same = c.same_state;
  // Compares the three-character county codes alone, without looking at the states. Two blank
  // codes match as well.
  const bool any_matches = c.county_matches(O) || c.county_matches(A) || c.county_matches(F);
  // A blank use code yields 'S' here, just as 'S' itself does.
  const char rs = c.r_or_s();
  char& letter = c.j.county_type;
  switch (rule) {
    // Needs the state letter to be settled before this rule runs.
    case 0: letter = c.j.state_type; break;
    case 1: letter = c.same_county ? rs : 'U'; break;
    case 2: letter = c.county_matches(F) ? rs : 'U'; break;
    case 3: letter = c.county_matches(A) ? rs : 'U'; break;
    // 'N' requires both tests to fail, while in rule 9 one failure is enough. With origin in the
    // state and same_state false, this rule gives the use letter and rule 9 gives 'N'.
    case 4: letter = !o && !same ? 'N' : rs; break;
    case 5: letter = any_matches ? rs : 'U'; break;
    case 6: letter = any_matches ? rs : 'N'; break;
    case 7: letter = any_matches || c.same_county ? rs : 'U'; break;
    case 8: letter = c.county_matches(O) ? rs : 'N'; break;
    case 9:
      letter = !o || !same ? 'N' : rs;
      c.set_secondary_letters(letter);
      break;
    case 10:
      letter = !o && !a && !f ? 'N' : 'S';
      c.set_secondary_letters(letter);
      break;
    case 11:
      // Use code 'R' gets 'S' without any look at the points; other use codes need origin in the
      // state and same_state.
      letter = !c.use_r() && (!o || !same) ? 'N' : 'S';
      c.set_secondary_letters(letter);
      break;
    case 12: letter = any_matches ? 'S' : 'U'; break;
    case 13: letter = c.county_matches(O) ? 'S' : 'U'; break;
    case 14: letter = o ? 'S' : 'U'; break;
    // An unlisted rule leaves the county letter unchanged, whereas the city rules turn it into
    // 'N'.
    default: break;
  }
}

void taxjur_city_rule(JurisContext& c, int32_t rule) {
  const bool o = c.here(O), f = c.here(F);
  // The whole 26-character city field is compared, so a difference in case or padding counts as a
  // different city.
  const bool any_matches = c.city_matches(O) || c.city_matches(A) || c.city_matches(F);
  const char rs = c.r_or_s();
  char& letter = c.j.city_type;
  switch (rule) {
    case 0: letter = c.j.state_type; break;
    case 1: letter = c.same_city ? rs : 'U'; break;
    case 2: letter = c.city_matches(F) ? rs : 'U'; break;
    case 3: letter = c.city_matches(A) ? rs : 'U'; break;
    case 4:
      if (!c.city_matches(O) && !c.same_city) {
        // A failed match changes more than the letter: ship-to replaces whatever point supplied
        // the local jurisdiction so far. The local point rule therefore has to run first, or it
        // would undo this.
        taxjur_use_point(c, T);
        letter = 'N';
      } else {
        letter = rs;
      }
      break;
    case 5:
      if (f) {
        // Ship-from lies in the ship-to state here. Origin wins if it does too; otherwise delivery
        // decides between ship-to and ship-from.
        const Point chosen = o ? O : c.delivery() ? T : F;
        taxjur_use_point(c, chosen);
        if (chosen == O) {
          c.s.county_b = &c.county(O);
          c.s.flags.b_county_found = c.county_found(O);
        }
        letter = rs;
      } else {
        // Written as "not less than", so equal use rates favour origin: 0.02 against 0.02 takes
        // origin, 0.01 against 0.02 takes ship-to. The letter is 'U' either way.
        if (o && !(c.local(O).current.use_rate < c.local(T).current.use_rate)) {
          taxjur_use_point(c, O);
          std::memcpy(c.j.sec_county, c.j.order_origin.county, sizeof c.j.sec_county);
          c.s.county_b = &c.county(O);
          c.s.flags.b_county_found = c.county_found(O);
        } else {
          taxjur_use_point(c, T);
        }
        letter = 'U';
      }
      break;
    case 6:
      if (c.city_matches(O) || c.city_matches(A)) {
        // A match with origin or acceptance leaves the local point alone, as does one with
        // ship-from or same_city below. Only when all four fail does ship-to take over with 'N'.
        letter = rs;
      } else if (!c.city_matches(F) && !c.same_city) {
        taxjur_use_point(c, T);
        letter = 'N';
      } else {
        letter = rs;
      }
      break;
    case 7: letter = any_matches || c.same_city ? rs : 'U'; break;
    case 8:
      if (!c.city_matches(O)) {
        taxjur_use_point(c, T);
        letter = 'N';
      } else {
        letter = rs;
      }
      break;
    case 9: letter = any_matches ? 'S' : 'U'; break;
    case 13: letter = c.city_matches(O) ? 'S' : 'U'; break;
    case 14: letter = o ? 'S' : 'U'; break;
    // Rules 10 to 12 have no case here and also end with 'N'.
    default: letter = 'N'; break;
  }
}

}  // namespace taxengine
