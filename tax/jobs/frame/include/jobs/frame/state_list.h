// The state lists of the job cards: two-character entries, each a two-digit state number or a
// two-letter code of the state table, turned into one flag per state number.
#pragma once

#include <array>
#include <string_view>

#include "taxdata/state_row.h"

namespace jobframe {

using StateFlags = std::array<bool, taxdata::kStateRows>;

// Clears flags and sets those of the list's states. With count 0 or more the list's length is
// found from its last character that is not a blank within count * 2 + 1 characters; an odd
// length is allowed only when that character is the card's "I" or "E" mark, which ends a full
// list. With a negative count, -count entries are read and the first blank entry ends the list.
// Blank entries are passed over. Gives the number of distinct states flagged (state 0 does not
// count), or -1 when an entry is neither a state number nor a code of the table.
int state_list_to_flags(StateFlags& flags, const taxdata::StateTable& table, std::string_view list, int count);

}  // namespace jobframe
