// Where the table and module loaders write their lines: the server log in a server (a text and
// its colour index: 0 plain, 4 error), a list in tests.
#pragma once

#include <cstdint>
#include <functional>

namespace foundation {

using LogWriter = std::function<void(const char* text, uint8_t colour)>;

}  // namespace foundation
