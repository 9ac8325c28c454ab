// The parts of the supervisory handlers that live in files of their own.
#pragma once

#include <cstdint>

#include "foundation/tm/tm_request_close_out.h"

struct TokenList;

namespace ups {

// MODIFY SHIPPER and MODIFY SHIPFILE.
[[nodiscard]] int16_t ups_modify_shipper(TokenList* request);
[[nodiscard]] int16_t ups_modify_pickup_numbers(TokenList* request);

// The program's transactions file place, or the default one.
TrnFilePlace ups_file_place();

}  // namespace ups
