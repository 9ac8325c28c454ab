// The UPS consignee billing label of one package on the label stock 1005, written straight into
// the reply on message 4.
#pragma once

#include <cstdint>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace rcvrbill {

inline constexpr int16_t kStockConsigneeBilling = 1005;

// Message 4: the label of the package named by 256 MSN. 0; 3 without MSN; 35 for a package that
// is not there; 180 for one that is not billed to its consignee.
int16_t print_consignee_billing_label(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace rcvrbill
