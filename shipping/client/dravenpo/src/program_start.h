// Starting another program the way the original's process creation did: detached from the
// caller (it outlives it and is never left to it to reap), in a given current directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dravenpo {

using Environment = std::vector<std::pair<std::string, std::string>>;

// 0 once the program runs, else the error of starting it (a missing file, no permission, a
// directory that cannot be entered). extra is added to the caller's environment.
[[nodiscard]] int start_program(const std::string& path, const std::vector<std::string>& arguments, const std::string& directory,
                  const Environment& extra);

}  // namespace dravenpo
