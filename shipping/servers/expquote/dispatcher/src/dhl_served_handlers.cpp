// LIST BAND, which lists every service's bands, and what the rows the foundation serves need of
// EXPQUOTE.
#include "dhl_request_handlers.h"
#include "expquote/tables/dhl_shippers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/tables/served_requests.h"
#include "foundation/tm/tm_request_listings.h"

namespace dhl {

int16_t dhl_list_bands(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  int16_t shipper = 0;
  if (int16_t status = foundation::served_in_use_shipper(request, &dhl_server().shippers, &shipper); status != 0) {
    return status;
  }
  return static_cast<int16_t>(trn_list_bands(dhl_server().transactions, shipper, -1, reply));
}

TrnFilePlace DhlServed::transactions_place() { return dhl_transactions_place(); }

std::vector<FieldRow> DhlServed::field_rows() { return dhl_field_rows(); }

int16_t DhlServed::reload_shippers() {
  dhl_free_shippers();
  return dhl_load_shippers();
}

}  // namespace dhl
