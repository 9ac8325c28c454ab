// The requests on PLD files and close-out files: EDI, the transmission listings, the pickup
// record numbers of a close-out file (QUERY SHIPFILE) and transaction records read back as tokens
// (QUERY RECORD); and what BAND does for a PLD shipper after its close-out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

// The shipper's PLD files (all, or with older_only those more than 13 days old): per file 119
// NAME "%-17s #%-2hd %s" (date, number, "(Xmitted)" once transmitted) and 118 ID, its name.
[[nodiscard]] int16_t ups_list_transmissions(const foundation::UpsShipperRecord& shipper, bool older_only, TokenList* reply);
// QUERY SHIPFILE.
[[nodiscard]] int16_t ups_query_pickup_records(TokenList* request, TokenList* reply);
// QUERY RECORD.
[[nodiscard]] int16_t ups_query_records(TokenList* request, TokenList* reply);

// After a BAND that answered 0, for a PLD shipper (others: 0): the next PLD page for the close-out
// file the reply's ID names, then its PLD file. 0 or the status.
[[nodiscard]] int16_t ups_band_pld(size_t shipper_index, TokenList* reply);

// EDI: the PLD file of the close-out file named by ID, for the request's (enabled) shipper.
[[nodiscard]] int16_t ups_edi_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// LIST TRANSMIT and LIST DEL TRANSMIT.
[[nodiscard]] int16_t ups_list_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_list_del_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// QUERY SHIPFILE and QUERY RECORD as the dispatcher calls them.
[[nodiscard]] int16_t ups_query_shipfile_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_query_record_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
