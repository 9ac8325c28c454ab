// State table lookups.
#include "state_lookup.h"

#include <cstring>

#include "taxdata/field.h"

namespace taxengine {

// Resolves state codes to rows of the state table and tests ZIP codes against a row; -1 marks a
// code without a present row, so it must be checked before indexing.
int state_number_of(const taxdata::StateTable& states, const char* code) {
  int n = taxdata::two_digit_number(code);
  if (n < 0) n = taxdata::state_code_index(states, code);
  if (n < 1 || n >= taxdata::kStateRows || !states[n].present) return -1;
  return n;
}

bool zip_in_state(const taxdata::StateRow& row, const char* zip) {
  // Both ends of a range belong to it, compared as text.
  for (const taxdata::ZipRange& range : row.zip_ranges)
    if (std::memcmp(zip, range.from, 5) >= 0 && std::memcmp(zip, range.to, 5) <= 0) return true;
  for (const taxdata::ZipCode& listed : row.zip_exceptions)
    if (std::memcmp(zip, listed.zip, 5) == 0) return true;
  return false;
}

}  // namespace taxengine
