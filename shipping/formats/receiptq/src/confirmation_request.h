// The UPS delivery confirmation request of one package on the pre-printed form stock 1004,
// written straight into the reply on message 4.
#pragma once

#include <cstdint>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace receiptq {

inline constexpr int16_t kStockConfirmationRequest = 1004;

// Message 4: the form of the package named by 256 MSN. 0; 3 without MSN; 35 for a package that
// is not there; 180 for one without delivery confirmation; the shipper lookup's status.
int16_t print_confirmation_request(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace receiptq
