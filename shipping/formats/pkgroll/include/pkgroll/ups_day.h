// The start every UPS day document makes on message 3: the closed day the request names, its
// shipper and its file.
#pragma once

#include <cstdint>

#include "formats/frame/day_document.h"
#include "foundation/base/date.h"
#include "foundation/tables/fmt_contract.h"
#include "foundation/tables/shipper_record.h"

struct TokenList;

namespace pkgroll {

// 118 ID must be the bare name of a closed UPS file of the current directory (else 3); the
// shipper its name gives is looked up (its status as it is) and copied; the file is opened
// read-only (its open status as it is). *day is the day of the file's name.
int16_t ups_day_set_up(fmtframe::DayDocument& document, TokenList* request, const foundation::FormatHostData* host,
                       foundation::DateLong* day, foundation::UpsShipperRecord* shipper);

}  // namespace pkgroll
