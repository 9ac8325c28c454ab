// The text of a set of COD payment types.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

// Bits 0 to 4: cash, cashier's check, business check, money order, personal check.
// "Any payment type" for all five; else the names of the set bits joined by " / ", with " Only"
// after a lone "Cash"; cut to width characters and trimmed. out holds width + 1 bytes.
void txt_payment_types(uint16_t bits, char* out, size_t width);

}  // namespace foundation
