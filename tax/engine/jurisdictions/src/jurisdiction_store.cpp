// Storing the jurisdiction into the parameter block.
#include "jurisdiction_store.h"

#include <cstring>

#include "taxdata/field.h"
#include "jurisdiction_points.h"
#include "levels.h"
#include "state_lookup.h"

namespace taxengine {
namespace {

// States whose county comes from the secondary county code, and whose county record is always
// the ship-to point's.
constexpr int kCountyFromSecondary = 44;
constexpr int kCountyOfShipTo = 6;

// Both arrays must have the same length to compile, so a field cannot be cut or overrun. The
// fields are fixed width and are copied without a terminator.
template <std::size_t N>
void take(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
}

// Copies the chosen local and secondary addresses first, then settles the county from the located
// records.
void store_addresses(JurisContext& c) {
  Tax010Parm& p = c.p;
  const JurisBlock& j = c.j;
  take(p.state_code, j.tax_state);
  take(p.zip_code, j.tax_zip);
  take(p.geo_code, j.tax_geo);
  take(p.zip_ext, j.tax_zip_ext);
  take(p.city_name, j.tax_city);
  p.local_point = j.local_point;
  take(p.sec_zip_code, j.sec_zip);
  take(p.sec_geo_code, j.sec_geo);
  take(p.sec_zip_ext, j.sec_zip_ext);
  take(p.sec_city_name, j.sec_city);

  const int to_state = c.state_of(Point::ship_to);
  if (to_state == kCountyFromSecondary) {
    take(p.county_code, j.sec_county);
  } else {
    take(p.sec_county_code, j.sec_county);
    if (c.s.county_b != nullptr) take(p.sec_county_name, c.s.county_b->county_name);
  }
  // Without a found A county record the county name keeps what the block held, and so does the
  // county code outside state 44.
  if (!c.s.flags.a_county_found) return;
  if (to_state == kCountyOfShipTo) {
    const taxdata::TCTaxMst& county = c.county(Point::ship_to);
    take(p.county_code, county.county_code);
    take(p.county_name, county.county_name);
    take(p.sec_county_code, j.sec_county);
    // Moves the engine's A reference as well, so that it names the same record the block was just
    // filled from.
    c.s.county_a = &c.county(Point::ship_to);
  } else if (c.s.county_a != nullptr) {
    take(p.county_code, c.s.county_a->county_code);
    take(p.county_name, c.s.county_a->county_name);
  }
}

// A secondary letter: 'N' marks its level not taxed and takes the state letter, blank leaves
// the level's letter.
void store_secondary_letter(Tax010Parm& p, Level level, char letter, char state_letter) {
  // With state letter 'S', 'N' gives flag 1 and type 'S', 'U' gives type 'U' and leaves the flag
  // alone, and blank changes nothing.
  if (letter == 'N') {
    level_not_taxed(p, level) = 1;
    level_type(p, level) = state_letter;
  } else if (letter != ' ') {
    level_type(p, level) = letter;
  }
}

// Works from the state level down, because the city and secondary levels need the state letter.
// Apart from the state flag under tax type 'R', the not-taxed flags are only set here, not reset,
// so a mark made earlier stays.
void store_letters(JurisContext& c) {
  Tax010Parm& p = c.p;
  JurisBlock& j = c.j;
  const char tax_type = c.tax_type();
  // For 'R' only the flag is written; the state and district types keep the letters already in the
  // block.
  if (tax_type == 'R') {
    level_not_taxed(p, Level::state) = j.state_type == 'N' ? 1 : 0;
  } else if (j.state_type == 'N') {
    level_not_taxed(p, Level::state) = 1;
    level_not_taxed(p, Level::district) = 1;
    level_type(p, Level::state) = level_type(p, Level::district) = tax_type == 'C' ? 'C' : 'S';
  } else {
    level_type(p, Level::state) = level_type(p, Level::district) = j.state_type;
  }
  // Read back from the block, not from j: j may hold 'N' where the block now has 'C' or 'S'.
  const char state_letter = level_type(p, Level::state);

  if (j.county_type == 'N') {
    level_not_taxed(p, Level::county) = 1;
    level_not_taxed(p, Level::sec_county) = 1;
  } else {
    level_type(p, Level::county) = j.county_type;
  }
  if (j.city_type == 'N') {
    level_not_taxed(p, Level::city) = 1;
    level_not_taxed(p, Level::sec_city) = 1;
    if (state_letter != 'R') level_type(p, Level::city) = level_type(p, Level::sec_city) = 'N';
  } else {
    level_type(p, Level::city) = j.city_type;
  }
  // The secondary letters come after the primary ones and have the last word. If the city was 'N'
  // and put 'N' in the secondary city type, a secondary 'N' now turns that into the state letter,
  // while a blank leaves it.
  store_secondary_letter(p, Level::sec_state, j.sec_state_type, state_letter);
  store_secondary_letter(p, Level::sec_county, j.sec_county_type, state_letter);
  store_secondary_letter(p, Level::sec_city, j.sec_city_type, state_letter);

  // The use code overrides the letters in both blocks, so it must follow all the steps above. A
  // state letter 'C' is exempt, and use_r wins if both tests hold.
  if (c.use_r() && state_letter != 'C') {
    taxjur_set_all_letters(j, 'R');
    taxparm_set_all_letters(p, 'R');
  } else if (c.use_s() && state_letter != 'C') {
    taxjur_set_all_letters(j, 'V');
    taxparm_set_all_letters(p, 'V');
  }
}

}  // namespace

void taxjur_store(JurisContext& c) {
  store_addresses(c);
  const int from_state = state_number_of(c.s.states, c.j.ship_from.state);
  // An unknown ship-from state ends the store after the addresses: the ship-from state field and
  // the letters are not written.
  if (from_state < 0) return;
  taxdata::field_from_int(from_state, c.p.ship_from_state, sizeof c.p.ship_from_state);
  store_letters(c);
}

}  // namespace taxengine
