// What the jurisdiction rules of one line look at and change: both blocks, the points' located
// records and state numbers, and the three working flags of the line.
#pragma once

#include <cstring>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

struct JurisContext {
  EngineState& s;
  Tax010Parm& p;
  JurisBlock& j;
  bool same_state = false;
  bool same_county = false;
  bool same_city = false;

  static constexpr int index(Point x) { return static_cast<int>(x); }

  AddressGroup& group(Point x) const {
    switch (x) {
      case Point::ship_to: return j.ship_to;
      case Point::ship_from: return j.ship_from;
      case Point::order_origin: return j.order_origin;
      case Point::order_accept: return j.order_accept;
    }
    return j.ship_to;
  }
  int state_of(Point x) const { return s.point_state[index(x)]; }
  const taxdata::StateRow& ship_to_row() const {
    const int n = state_of(Point::ship_to);
    return s.states[n > 0 && n < taxdata::kStateRows ? n : 0];
  }

  // The point lies in the ship-to state.
  bool here(Point x) const { return state_of(x) == state_of(Point::ship_to); }
  bool county_matches(Point x) const { return std::memcmp(group(x).county, j.ship_to.county, 3) == 0; }
  bool city_matches(Point x) const { return std::memcmp(group(x).city, j.ship_to.city, 26) == 0; }

  taxdata::TCTaxMst& county(Point x) const { return s.county[index(x)]; }
  taxdata::TLTaxMst& local(Point x) const { return s.local[index(x)]; }
  bool county_found(Point x) const { return s.county_found[index(x)]; }
  bool local_found(Point x) const { return s.local_found[index(x)]; }

  bool delivery() const { return j.delivery_code == 'D'; }
  bool use_s() const { return j.use_code == 'S'; }
  bool use_r() const { return j.use_code == 'R'; }
  // 'R' for a use code 'R', else 'S'.
  char r_or_s() const { return use_r() ? 'R' : 'S'; }
  // The line's state letter, which the rules call the tax type.
  char tax_type() const { return p.level_type[QLT_LEVEL_STATE]; }

  void set_secondary_letters(char letter) const {
    j.sec_state_type = j.sec_county_type = j.sec_city_type = letter;
  }
};

}  // namespace taxengine
