// The DHL commercial invoices of a request's packages: one per airbill number with commodity
// lines, in pages of 58 lines of 80 columns, built on message 3 and kept in the document slot
// until message 5.
#pragma once

#include <cstdint>

#include "airbill_set.h"
#include "formats/frame/day_document.h"

namespace exptrade {

struct CommercialInvoices : fmtframe::DayDocument {
  expform::AirbillSet set;  // the packages read, released with the document
};

// 0; 180 when no airbill has commodity lines; 3, 35, the shipper's status, 45 or 50.
int16_t build_invoices(CommercialInvoices& invoices, TokenList* request, const foundation::FormatHostData* host);

}  // namespace exptrade
