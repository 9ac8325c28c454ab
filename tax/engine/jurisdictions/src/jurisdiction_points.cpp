// Point setters and the secondary selection.
#include "jurisdiction_points.h"

#include <cstring>

namespace taxengine {
namespace {

// A copy of one point as it stood when a secondary jurisdiction was taken from it; the secondary
// references point here until the next line.
struct SecondarySlot {
  // The found flags are copied together with the records, so a slot describes its point completely
  // at the time of the call.
  bool local_found;
  bool county_found;
  AddressGroup group;
  taxdata::TLTaxMst local;
  taxdata::TCTaxMst county;
};

// T, A, O, F.
SecondarySlot g_slots[kPoints];

// The order has to agree with the slot numbers that taxjur_secondary_from derives from the letter:
// T is 0, A is 1, O is 2 and F is 3.
constexpr Point kSlotPoints[kPoints] = {Point::ship_to, Point::order_accept, Point::order_origin, Point::ship_from};

// Both arrays must have the same length, or the call does not compile. The bytes are copied as
// they are, without adding a terminator.
template <std::size_t N>
void take(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
}

}  // namespace

char point_letter(Point x) {
  switch (x) {
    case Point::ship_to: return 'T';
    case Point::ship_from: return 'F';
    case Point::order_accept: return 'A';
    case Point::order_origin: return 'O';
  }
  return ' ';
}

void taxjur_use_point(JurisContext& c, Point x) {
  const AddressGroup& g = c.group(x);
  take(c.j.tax_city, g.city);
  take(c.j.tax_zip, g.zip);
  take(c.j.tax_zip_ext, g.zip_ext);
  take(c.j.tax_geo, g.geo);
  // These point at the live records in the engine state, not at copies, so a later change to a
  // record shows through jurisdiction A.
  c.s.county_a = &c.county(x);
  c.s.local_a = &c.local(x);
  c.s.flags.a_county_found = c.county_found(x);
  c.s.flags.a_local_found = c.local_found(x);
  c.j.local_point = point_letter(x);
}

void taxjur_secondary_from(JurisContext& c, char letter, int state_number, bool want_local, bool want_county) {
  // All four slots are refilled on every call, even one that then returns early. References to a
  // slot from an earlier call therefore see the new contents, and calls must not overlap.
  for (int k = 0; k < kPoints; ++k) {
    const Point x = kSlotPoints[k];
    g_slots[k] = SecondarySlot{c.local_found(x), c.county_found(x), c.group(x), c.local(x), c.county(x)};
  }
  int k = 3;
  if (letter == 'T') k = 0;
  if (letter == 'A') k = 1;
  if (letter == 'O') k = 2;
  SecondarySlot& slot = g_slots[k];

  // A state number outside the table falls back to row 0, whose flags then decide.
  const bool row_known = state_number > 0 && state_number < taxdata::kStateRows;
  const taxdata::StateRow& row = c.s.states[row_known ? state_number : 0];
  const bool local_ok = want_local && row.sec_local_ok != '0' && slot.local_found;
  const bool county_ok = want_county && row.sec_county_ok != '0' && slot.county_found;
  if (!local_ok && !county_ok) return;
  // A secondary county already found stays: only a request that wants the county replaces it.
  if (want_county) {
    c.s.county_b = &slot.county;
    // Can be false here: if only the local record is usable, the county code and reference are
    // still replaced but the county counts as not found.
    c.s.flags.b_county_found = county_ok;
    take(c.j.sec_county, slot.group.county);
  }
  if (!local_ok) return;
  c.s.flags.b_local_found = 1;
  take(c.j.sec_city, slot.group.city);
  take(c.j.sec_zip, slot.group.zip);
  take(c.j.sec_zip_ext, slot.group.zip_ext);
  take(c.j.sec_geo, slot.group.geo);
  c.s.local_b = &slot.local;
}

void taxjur_secondary_from(JurisContext& c, Point x) {
  taxjur_secondary_from(c, point_letter(x), c.state_of(x), true, true);
}

void taxjur_county_as_secondary(JurisContext& c, Point x) {
  take(c.j.sec_county, c.group(x).county);
  c.s.county_b = &c.county(x);
  // The ship-to state's row decides here, whereas taxjur_secondary_from(c, x) goes by the row of
  // the point's own state.
  c.s.flags.b_county_found = c.ship_to_row().sec_county_ok != '0' && c.county_found(x);
}

void taxjur_set_all_letters(JurisBlock& j, char letter) {
  j.state_type = j.county_type = j.city_type = j.fourth_type = letter;
  j.sec_state_type = j.sec_county_type = j.sec_city_type = letter;
}

void taxparm_set_all_letters(Tax010Parm& p, char letter) {
  // Relies on the level indexes from state to district being consecutive.
  for (int i = QLT_LEVEL_STATE; i <= QLT_LEVEL_DISTRICT; ++i) p.level_type[i] = letter;
}

}  // namespace taxengine
