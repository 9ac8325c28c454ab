// Value words of the chart sources (their scaled reading is foundation/base/number_text.h).
#pragma once

#include <string_view>

namespace ups {

// Whether text is a value of a chart's value list: an optional '-', digits with at most one '.',
// and at least one digit, nothing else.
bool num_is_value(std::string_view text);

}  // namespace ups
