// The tax request's stages between validation and the tax master lookups: the set-up of the
// block, the uniform level letters, and the checks of calculation type, dates and level letters.
#pragma once

#include <cstdint>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// Clears the working flags, return code, level codes, taxes and rates; a basis fraction not
// strictly between 0 and 1 becomes 1.0, one inside sets the partial-basis flag.
void tax010_setup_tax(EngineState& s, Tax010Parm& p);

// Among the state to secondary city letters one 'C' makes all six 'C', else one 'V' all 'V',
// else one 'R' all 'R'. A letter applied in a mode other than blank or '2' sets the use code.
void tax010_uniform_letters(Tax010Parm& p, int32_t mode, JurisBlock& j);

// Points jurisdiction A at the ship-from records and B at the ship-to records, then checks the
// calculation type (return codes 11, 4, 5, 42), replaces invalid dates (18 for the invoice
// date) and invalid or blank level letters (level code 21). False when the line cannot go on.
[[nodiscard]] bool tax010_check_line(EngineState& s, Tax010Parm& p);

// Whether the secondary city and county differ from the primary ones, for the nexus check.
void tax010_secondary_differs(const Tax010Parm& p, bool& city, bool& county);

}  // namespace taxengine
