// The fourteen texts of a package's MaxiCode message, shared by the rate server's ITEM reply and
// the label documents.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ups/data/ups_package_record.h"

namespace ups {

// Postal code, ISO numeric country, class of service, shortened tracking number, "UPSN", shipper
// number (from the tracking number), day of the year, a blank, "n/m", whole pounds, "Y", a blank,
// city and state; an empty text is written as a single space.
std::vector<std::string> ups_maxicode_texts(const UpsPackageRecord& package);

// The same texts each ended by a NUL, the block by an empty text: the bytes written, or 0 when
// they do not fit out.
size_t ups_shipment_text_fields(const UpsPackageRecord& package, char* out, size_t size);

}  // namespace ups
