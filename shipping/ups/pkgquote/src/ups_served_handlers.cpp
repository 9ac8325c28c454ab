// LIST BAND, which takes the request's service, and what the rows the foundation serves need of
// PKGQUOTE.
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/served_requests.h"
#include "foundation/tm/tm_request_listings.h"
#include "kmrtoken/token_ids.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_request_handlers.h"
#include "ups_transactions.h"

namespace ups {

// When served_in_use_shipper gives a status other than 0, that status is the answer and nothing is
// listed.
int16_t ups_list_bands(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  int16_t shipper = 0;
  if (int16_t status = foundation::served_in_use_shipper(request, &ups_server().shippers, &shipper); status != 0) {
    return status;
  }
  int32_t service = -1;
  // Without a service in the request, -1 is passed on. It is set again here so that the result
  // does not depend on what a failed read left in the variable.
  if (foundation::tok_get_long(request, TOKEN_SERVICE, 0, 0, 1, &service) == 0) service = -1;
  return static_cast<int16_t>(trn_list_bands(ups_server().transactions, shipper, service, reply));
}

TrnFilePlace UpsServed::transactions_place() { return ups_transactions_place(); }

std::vector<FieldRow> UpsServed::field_rows() { return ups_field_rows(); }

int16_t UpsServed::reload_shippers() {
  // Frees before loading, so after a failed load the old shippers are already gone.
  ups_free_shippers();
  return ups_load_shippers();
}

}  // namespace ups
