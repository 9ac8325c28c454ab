// The ship-to state's destination, county and city rules: whether the state claims the line,
// and the county and city type letters.
#pragma once

#include <cstdint>

#include "jurisdiction_context.h"

namespace taxengine {

// Whether the ship-to state claims the line. Rule 17 with delivery code 'O' and the ship-from
// point in another state first puts the ship-from address in place of the ship-to address.
bool taxjur_dest_claims(JurisContext& c, int32_t rule);

// county_type by the county rule; some rules give the secondary letters the same letter.
void taxjur_county_rule(JurisContext& c, int32_t rule);

// city_type by the city rule; some rules also choose the local point.
void taxjur_city_rule(JurisContext& c, int32_t rule);

}  // namespace taxengine
