// The text of a whole number as the engine's records hold it, the layout "%0*.0f", written
// without the formatter of the C library for the numbers a record can hold: it costs more than
// the rest of an audit record's building.
#pragma once

#include <cstddef>

namespace taxengine {

// Writes what snprintf(out, size, "%0*.0f", width, value) writes, and returns what it returns.
int whole_number_text(double value, int width, char* out, std::size_t size);

}  // namespace taxengine
