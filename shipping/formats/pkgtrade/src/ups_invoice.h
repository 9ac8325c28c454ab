// The UPS commercial invoice of one international shipment, built on message 3 into spool pages
// of the printer's page length less 8 lines and 129 columns, and kept in the document slot until
// message 5.
#pragma once

#include <cstdint>

#include "formats/frame/day_document.h"
#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace pkgtrade {

inline constexpr int kInvoiceWidth = 129;
inline constexpr int kPageMargin = 8;  // lines of the printer's page the spool page leaves free

struct CommercialInvoice : fmtframe::DayDocument {};

// 0; 3 without BUNDLEID, 35 for a shipment without packages, 180 for a domestic one, the
// shipper's status, 45 when the spool job cannot be opened, 50 when a line cannot be written.
int16_t build_invoice(CommercialInvoice& invoice, TokenList* request, const foundation::FormatHostData* host);

}  // namespace pkgtrade
