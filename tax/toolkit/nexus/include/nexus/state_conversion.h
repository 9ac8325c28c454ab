// State names and the conversion between numeric and two-letter state codes, over the shell's
// state table.
#pragma once

#include <cstdint>
#include <string>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace nexus {

inline constexpr int16_t kNumericToAlpha = 1;
inline constexpr int16_t kAlphaToNumeric = 0;

// The 26-character name of the first entry whose numeric or two-letter code is code, or "".
std::string GetStateName(const shell::ShellState& state, const std::string& code);

// Replaces code by the other code of the first matching entry: direction 1 matches the number
// the numeric code begins with ("5" and " 5" match "05"), direction 0 the two-letter code
// exactly. kFailure with "Unable to convert state code." and style 16, code unchanged, otherwise.
shell::Status ConvertStateCode(shell::ShellState& state, std::string& code, int16_t direction);

}  // namespace nexus
