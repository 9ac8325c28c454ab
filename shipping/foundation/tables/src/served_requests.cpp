// The shipper check of the rows the foundation serves.
#include "foundation/tables/served_requests.h"

namespace foundation {

int16_t served_in_use_shipper(TokenList* request, const ShipperTable* shippers, int16_t* id) {
  size_t index = 0;
  if (int16_t status = shp_get_shipper(request, 0, 0, shippers, &index); status != 0) return status;
  *id = shippers->head(index).id;
  return 0;
}

}  // namespace foundation
