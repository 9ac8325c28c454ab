// The choices the jurisdiction rules make: the point that supplies the local jurisdiction
// (jurisdiction A), the point the secondary jurisdiction (B) comes from, and the type letters
// set all at once.
#pragma once

#include "jurisdiction_context.h"

namespace taxengine {

// The point's letter: T, F, A or O.
char point_letter(Point x);

// The point's city, ZIP, extension and geo code become the local jurisdiction's; its records
// and found flags become jurisdiction A's; local_point becomes its letter.
void taxjur_use_point(JurisContext& c, Point x);

// The secondary jurisdiction from the point named by letter (T, A, O; anything else the
// ship-from point), as far as the state allows secondary jurisdictions and the point's records
// were found: a county (want_county) and a local jurisdiction (want_local). A call that does
// not want the county leaves the secondary county as it was.
void taxjur_secondary_from(JurisContext& c, char letter, int state_number, bool want_local, bool want_county);
void taxjur_secondary_from(JurisContext& c, Point x);

// The point's county code, county record and county found flag as the secondary county; the
// flag stays clear in a state without secondary counties.
void taxjur_county_as_secondary(JurisContext& c, Point x);

// The seven type letters of the jurisdiction block.
void taxjur_set_all_letters(JurisBlock& j, char letter);
// The seven letters of level_type from the state letter on.
void taxparm_set_all_letters(Tax010Parm& p, char letter);

}  // namespace taxengine
