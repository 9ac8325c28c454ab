// The validity of a ZIP for a state, from the state's ranges and exceptions held in memory.
#include "zip/io/state_table.h"

#include <cstring>

#include "zip/io/field.h"

namespace zipio {

bool zip_valid_for_state(const ZipStateEntry& state, const char* zip5) {
  if (!field_is_numeric(zip5, 5)) return false;
  for (const ZipRange& r : state.ranges)
    if (std::memcmp(r.low, zip5, 5) <= 0 && std::memcmp(zip5, r.high, 5) <= 0) return true;
  for (const ZipException& e : state.exceptions)
    if (std::memcmp(e.zip, zip5, 5) == 0) return true;
  return false;
}

}  // namespace zipio
