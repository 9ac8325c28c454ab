// The pipe names a script may give: "\pipe\" and a name of letters, digits, "_", "-" and "."
// (no ".."), always on this machine. Anything else could reach another machine or another path.
#pragma once

#include <string_view>

namespace listbridge {

bool acceptable_pipe_name(std::string_view name);

}  // namespace listbridge
