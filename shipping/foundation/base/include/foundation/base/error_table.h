// Status codes of the shipping family and their texts. A status is 0 for success, otherwise the
// code of a row of this table; servers send the text beside the code in every reply.
#pragma once

#include <cstdint>

namespace foundation {

inline constexpr int16_t kUnknownErrorCode = 999;

// The text of a status code; "Unknown error" for a code without a row.
const char* err_text(int16_t code);

}  // namespace foundation
