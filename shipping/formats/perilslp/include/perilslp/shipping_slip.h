// The hazardous materials shipping slip of one UPS package on pre-printed slip stock, written
// straight into the reply on message 4.
#pragma once

#include <cstdint>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace perilslp {

inline constexpr int16_t kStock691 = 1001;
inline constexpr int16_t kStock1292 = 1006;
inline constexpr int16_t kStock493 = 1007;

// Message 4: the slip of the package named by 256 MSN on the request's printer and stock. 0; 3
// without MSN; 35 for a package that is not there; 180 for one without hazardous materials; the
// shipper lookup's status; 160 when its shipper may not ship them or the package has no
// hazardous-materials item; 176, 179, 177, 178 for a blank identification number, shipping name,
// class or label types, in that order.
int16_t print_shipping_slip(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace perilslp
