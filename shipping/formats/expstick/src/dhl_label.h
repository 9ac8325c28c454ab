// The DHL USA label of one package on a page printer: a form of 32 rows of 80 columns with the
// consignee, the service marks, the destination station in block letters and the shipper.
#pragma once

#include <cstdint>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace expstick {

inline constexpr int16_t kStockLabel = 9001;

// Message 4: 0; 3 without 256 MSN; 35 for a package that is not there; 180 for a package that does
// not take this label; the shipper lookup's status.
int16_t print_label(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace expstick
