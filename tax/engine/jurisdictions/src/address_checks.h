// Checks of a request's addresses: the four points of a jurisdiction request and the line's own
// address of a tax request.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// Marks each missing point (blank state or ZIP) among ship-from, order origin and order
// acceptance with point code 9; true when one of them is missing.
bool taxjur_points_missing(JurisBlock& j);

// Blanks the local and secondary result fields and the type letters, and forgets the points'
// state numbers.
void taxjur_clear_result(EngineState& s, JurisBlock& j);

// Checks ship-to, ship-from, order origin and order acceptance in this order; the first point
// that fails sets juris_rc 99 and return_code 95 (unless it is 83). Then the delivery and use
// codes (juris_rc 1 or 2, return_code 95).
[[nodiscard]] bool taxjur_check_points(EngineState& s, JurisBlock& j, Tax010Parm& p);

// The line's state (return_code 3), ZIP codes (1) and ZIP ranges (6) of a tax request; codes 1
// and 6 stop the request only in states without the taxprizp flag. Sets the line's state, the
// state flags and the military flag.
[[nodiscard]] bool tax010_check_address(EngineState& s, Tax010Parm& p);

// The two state flags of the line's state, from its rental letter.
void tax010_state_flags(EngineState& s, const taxdata::StateRow& row);

// States 60 to 62, and an "APO " or "FPO" city in states 5, 10 and 33.
bool is_military(int state_number, const char* city_name);

}  // namespace taxengine
