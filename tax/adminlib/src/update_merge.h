// Applying the record lines of one update file to the open indexed files, all or nothing.
#pragma once

#include <string_view>

namespace adminlib::detail {

// Applies every line after the header; on a line that cannot be applied every change made so
// far is undone in reverse order and the result is false.
bool apply_update_lines(std::string_view bytes);

}  // namespace adminlib::detail
