// The UPS COD tag of one package on the pre-printed tag stock 1000, written straight into the
// reply on message 4.
#pragma once

#include <cstdint>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace payontag {

inline constexpr int16_t kStockCodTag = 1000;

// Message 4: the tag of the package named by 256 MSN. 0; 3 without MSN; 35 for a package that is
// not there; 180 for one without a COD amount; 34 when its consignee lacks the address line,
// city or state; the shipper lookup's status.
int16_t print_cod_tag(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace payontag
