// Finding a state's row of the state table and testing ZIP codes against its ranges.
#pragma once

#include "taxdata/state_row.h"

namespace taxengine {

// Two digits from 01 to 99 are the state number, anything else is looked up as a two-letter
// code; -1 when neither gives a row marked present.
int state_number_of(const taxdata::StateTable& states, const char* code);

// True when the five-character ZIP code lies in one of the row's ranges or is one of its
// listed codes.
bool zip_in_state(const taxdata::StateRow& row, const char* zip);

}  // namespace taxengine
