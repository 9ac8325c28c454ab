// The handlers of the dispatcher's rows that the program itself serves: LIST BAND, and BAND's
// follow-up for PLD shippers; and what the rows the foundation serves need of PKGQUOTE.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_close_out.h"
#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

#define UPS_HANDLER(name) int16_t name(TokenList* request, TokenList* reply, UpsConnectionContext& context)

UPS_HANDLER(ups_list_bands);     // LIST BAND
UPS_HANDLER(ups_band_with_pld);  // BAND, and for a PLD shipper its PLD page and file

#undef UPS_HANDLER

// PKGQUOTE to the foundation's served rows (foundation/tables/served_requests.h).
struct UpsServed {
  using Context = UpsConnectionContext;
  static constexpr int16_t kCarrier = kUpsCarrier;
  static constexpr int16_t kProgram = kUpsProgram;
  static UpsServer& server() { return ups_server(); }
  static TrnFilePlace transactions_place();
  static std::vector<FieldRow> field_rows();
  [[nodiscard]] static int16_t reload_shippers();
};

}  // namespace ups
