// The main sequence of jurisdiction determination.
#include "jurisdiction_select.h"

#include <cstring>

#include "jurisdiction_context.h"
#include "jurisdiction_local_point.h"
#include "jurisdiction_points.h"
#include "jurisdiction_rules.h"
#include "jurisdiction_store.h"
#include "state_lookup.h"

namespace taxengine {
namespace {

// Decides which jurisdiction taxes a line. taxjur_select derives the same-point flags, asks the
// destination rule whether the ship-to state claims the line, and lets the claimed or unclaimed
// path set the type letters and the local point. It then adds a secondary jurisdiction where the
// state's row allows one and hands the result to taxjur_store. The steps share one JurisContext,
// and the rules may rewrite the ship-to address in it, so whatever must reflect the original
// destination is read before they run.
constexpr int kShareState = 1;     // whose county records may ask for the ship-to secondary
constexpr int kNoSecondary = 5;   // never takes a secondary jurisdiction from the local point
constexpr int kDistricts = 44;    // whose rules run whether or not it claims the line
constexpr Point T = Point::ship_to;

// The rules may put another address in place of the ship-to address; the caller gets its own
// back on every way out.
class ShipToRestore {
 public:
  explicit ShipToRestore(JurisBlock& j) : j_(j), saved_(j.ship_to) {}
  ~ShipToRestore() { j_.ship_to = saved_; }
  // A copy would write the saved address back a second time, at the end of its own lifetime.
  ShipToRestore(const ShipToRestore&) = delete;
  ShipToRestore& operator=(const ShipToRestore&) = delete;

 private:
  JurisBlock& j_;
  AddressGroup saved_;
};

// The letters of a claimed line, and the local point.
void claimed_line(JurisContext& c, const taxdata::StateRow& row) {
  JurisBlock& j = c.j;
  j.state_type = c.r_or_s();
  if (row.county_rule == 0 && row.city_rule == 0) {
    taxjur_set_all_letters(j, j.state_type);
  } else {
    taxjur_county_rule(c, row.county_rule);
    taxjur_city_rule(c, row.city_rule);
    j.fourth_type = j.state_type;
    // Runs after the county and city rules so that it copies their final letters, replacing any
    // secondary letters they set.
    if (row.secondary_rule == 0) {
      j.sec_city_type = j.city_type;
      j.sec_state_type = j.state_type;
      j.sec_county_type = j.county_type;
    }
  }
  const char tax_type = c.tax_type();
  if (tax_type == 'C') {
    taxjur_use_point(c, T);
    if (row.local_point_rule == 25) {
      taxjur_secondary_from(c, T);
      // The city letter spreads to the secondary county and state, so it has to be final by now.
      if (c.state_of(Point::ship_from) == c.state_of(T)) j.sec_state_type = j.sec_county_type = j.sec_city_type;
    } else if (row.local_point_rule == 28) {
      taxjur_secondary_from(c, T);
    }
  } else {
    taxjur_local_point_rule(c, row.local_point_rule);
  }
  // Comes last so that 'N' marks survive: with tax type 'V', the letters 'S', 'N', 'S' become 'V',
  // 'N', 'V'. A blank letter is replaced too.
  if (tax_type == 'C' || tax_type == 'V') {
    for (char* letter : {&j.state_type, &j.county_type, &j.city_type, &j.fourth_type, &j.sec_state_type,
                         &j.sec_county_type, &j.sec_city_type})
      if (*letter != 'N') *letter = tax_type;
  }
}

void unclaimed_line(JurisContext& c, const taxdata::StateRow& row) {
  taxjur_set_all_letters(c.j, c.tax_type() == 'C' ? 'C' : 'U');
  taxjur_use_point(c, T);
  const char share = c.s.county_a != nullptr ? c.s.county_a->exception_code : ' ';
  if (row.sec_local_ok != '0' || (c.state_of(T) == kShareState && (share == '1' || share == '3')))
    taxjur_secondary_from(c, T);
}

}  // namespace

SameFlags taxjur_same_flags(const EngineState& s, JurisBlock& j) {
  if (j.delivery_code == ' ') j.delivery_code = 'D';
  if (j.delivery_code == 'D') return {true, true, true};
  SameFlags flags{false, false, false};
  // County codes are compared only within one state: ship-from 05/001 and ship-to 10/001 leave all
  // three flags false.
  if (s.point_state[static_cast<int>(Point::ship_from)] != s.point_state[static_cast<int>(T)]) return flags;
  const bool same_county = std::memcmp(j.ship_from.county, j.ship_to.county, 3) == 0;
  flags.state = true;
  flags.county = same_county;
  // Counties 001 and 003 with the same city text give state and city; 001 on both sides gives
  // state and county, never city as well.
  flags.city = std::memcmp(j.ship_from.city, j.ship_to.city, 26) == 0 && !same_county;
  return flags;
}

bool taxjur_select(EngineState& s, Tax010Parm& p, JurisBlock& j) {
  const ShipToRestore restore(j);
  JurisContext c{s, p, j};
  const SameFlags same = taxjur_same_flags(s, j);
  c.same_state = same.state;
  c.same_county = same.county;
  c.same_city = same.city;
  std::memcpy(j.tax_state, j.ship_to.state, sizeof j.tax_state);

  // Fetched ahead of the destination rule, which may swap the ship-to address, so the later rule
  // numbers come from the original destination's row.
  const taxdata::StateRow& row = c.ship_to_row();
  const bool claimed = taxjur_dest_claims(c, row.dest_rule);
  if (claimed || c.state_of(T) == kDistricts) {
    claimed_line(c, row);
    // State 44 went through claimed_line for its local point and secondary jurisdiction; its
    // letters are now replaced as a whole.
    if (!claimed) {
      const char tax_type = c.tax_type();
      taxjur_set_all_letters(j, tax_type == 'C' || tax_type == 'V' ? tax_type : 'U');
    }
  } else {
    unclaimed_line(c, row);
  }

  const int n = state_number_of(s.states, j.tax_state);
  // n indexes the state table below, so a negative number has to leave here, before anything is
  // stored.
  if (n < 0) {
    p.return_code = QLT_RC_BAD_STATE;
    return false;
  }
  const bool b_found = s.flags.b_local_found && s.flags.b_county_found;
  // Asks only for what is missing: with a B local record but no B county record, the last two
  // arguments are false and true.
  if (s.states[n].secondary_rule == 0 && n != kNoSecondary && !b_found)
    taxjur_secondary_from(c, j.local_point, n, !s.flags.b_local_found, !s.flags.b_county_found);
  taxjur_store(c);
  return true;
}

}  // namespace taxengine
