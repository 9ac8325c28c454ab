// BAND: the close-out, then for a PLD shipper its next PLD page and the close-out's PLD file.
#include "foundation/tables/shipper_table.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups/rating/ups_rating_requests.h"
#include "ups_request_handlers.h"

namespace ups {

int16_t ups_band_with_pld(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  if (int16_t status = ups_band_request(request, reply, context); status != 0) return status;
  size_t index = 0;
  if (int16_t status = foundation::shp_get_shipper(request, 0, 0, &ups_server().shippers, &index); status != 0)
    return status;
  return ups_band_pld(index, reply);
}

}  // namespace ups
