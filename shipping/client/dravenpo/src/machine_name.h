// This machine's name as the family's programs send it: the host name without its domain, in
// upper case, at most 15 characters (the original's computer names).
#pragma once

#include <cstddef>

namespace dravenpo {

inline constexpr size_t kMachineNameSize = 16;

// Fills buffer (kMachineNameSize bytes); false with an empty buffer when there is no name.
[[nodiscard]] bool machine_name(char* buffer);

}  // namespace dravenpo
