// Where the chart loader and the zone code write their lines: the server log in a server (a text
// and its colour index: 0 plain, 4 error), a list in tests.
#pragma once

#include <cstdint>
#include <functional>

namespace ups {

inline constexpr uint8_t kLogPlain = 0;
inline constexpr uint8_t kLogError = 4;

using ChartLog = std::function<void(const char* text, uint8_t colour)>;

}  // namespace ups
