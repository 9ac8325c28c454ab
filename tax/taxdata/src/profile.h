// Reading one value of "QLTTAX.INI" through the platform's private-profile reader.
#pragma once

#include "taxdata/directories.h"

namespace taxdata::detail {

// The value of key in section (names without regard to case), at most 255 characters; true when it
// is not empty.
[[nodiscard]] bool read_qlttax_ini(const char* section, const char* key, PathBuffer& out);

}  // namespace taxdata::detail
