// The shipper's certification for hazardous materials of one closed UPS day: a report of 133
// columns with three lines for each hazardous package, then the certification text and the
// signature line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/frame/day_document.h"
#include "foundation/base/date.h"
#include "foundation/tables/shipper_record.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_package_record.h"

struct TokenList;

namespace pkgperil {

inline constexpr int kCertificationWidth = 133;
// The page head and the foot of the page leave the rest of the printer's page to the lines.
inline constexpr int kPageLinesKept = 14;

struct CertificationDocument : fmtframe::DayDocument {
  foundation::DateLong ship_day = 0;  // of the file's name
  foundation::UpsShipperRecord shipper{};
  int lines_per_page = 0;
};

// Lines A, B and C of a hazardous package, column by column: the shipping name in three pieces,
// the class in two, the identification number split after its first two characters, packing
// group, mass, the label types in two pieces, the service marks and the receiver.
std::array<std::string, 3> certification_lines(const UpsPackageRecord& package, const ups::UpsHazardousItem& item);

// New page, print command 6 and the head: 0 or 50.
int16_t certification_page_head(CertificationDocument& document);

// Message 3: the day named by 118 ID, the spool job with the printer's page length less 14
// lines, the hazardous packages and the certification. 0; 180 when no hazardous package was
// listed; 3, 45, 50, or a lookup or file status.
int16_t certification_build(CertificationDocument& document, TokenList* request,
                            const foundation::FormatHostData* host);

}  // namespace pkgperil
