// The certification's page head.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/field_text.h"
#include "formats/frame/frame_status.h"
#include "foundation/base/text_fields.h"
#include "foundation/server/print_spool.h"
#include "pkgperil/certification.h"

namespace pkgperil {
namespace {

// Builds the head that opens a page of the report and writes it to the spool line by line. The
// upper lines are joined from parts padded or cut to fixed widths, so a long name or address
// cannot push its neighbour out of place. The page is started before the text is made, because the
// page number is then read from the spool. The shipper and ship day must already be in the
// document.
constexpr int kSide = kCertificationWidth / 3 - 2;        // 42
// The middle takes what the division leaves over, so 42 + 49 + 42 is exactly 133.
constexpr int kMiddle = kCertificationWidth - 2 * kSide;  // 49
constexpr uint8_t kReportPageStart = 6;
// The words are set by hand over the columns of certification_lines (45, 11, 7, 6, 10, 20, 9 and
// 25 wide), so a change of those widths has to be made here too.
constexpr const char* kHeadings[] = {
    "                 MATERIAL                      CLASS/   ID    PACK.   MASS/         LABEL(S)       SERVICE    "
    "RECEIVER NAME",
    "                   NAME                       DIVISION  NO.   GROUP  CAPACITY       REQUIRED       G 3 2 N     "
    "CITY, STATE",
};

// text at the left, at the right or centred in exactly width characters, cut to the width.
std::string left(const std::string& text, int width) {
  // The buffer holds one full report line and its end, so width may not exceed
  // kCertificationWidth.
  char out[kCertificationWidth + 1];
  return foundation::txt_pad_right(out, text.c_str(), static_cast<size_t>(width), ' ');
}
std::string right(const std::string& text, int width) {
  char out[kCertificationWidth + 1];
  return foundation::txt_pad_left(out, text.c_str(), static_cast<size_t>(width), ' ');
}
std::string centred(const std::string& text, int width) {
  char trimmed[kCertificationWidth + 1];
  foundation::str_copy_max(trimmed, text.c_str(), sizeof trimmed - 1);
  // Blanks around a stored name would count as text and pull it off centre, so they go before the
  // cut and the centring. The 47 characters of the title fit the 49 with one blank on each side.
  foundation::txt_trim_left(foundation::txt_trim_right(trimmed));
  trimmed[std::min(std::strlen(trimmed), static_cast<size_t>(width))] = '\0';
  char out[kCertificationWidth + 1];
  return foundation::txt_center(out, trimmed, static_cast<size_t>(width));
}

bool write(CertificationDocument& document, const std::string& line) {
  std::snprintf(spool_line_buffer(document.spool), kSpoolLineSize, "%s", line.c_str());
  return spool_write_line(document.spool) == 1;
}

}  // namespace

int16_t certification_page_head(CertificationDocument& document) {
  // The control line is sent only when the new page succeeded, and both come before any text of
  // the head.
  if (spool_new_page(document.spool) != 1 || spool_control_line(document.spool, kReportPageStart) != 1)
    return fmtframe::kStatusWriteFailed;
  const foundation::ShipperHead& head = document.shipper.head;
  foundation::DateRec date{};
  foundation::date_from_long(document.ship_day, &date);
  char day[foundation::kDateTextSize];
  foundation::date_format_default(date, day, sizeof day);
  char page[16], place[96], emergency[64];
  std::snprintf(page, sizeof page, "Page %hd", static_cast<int16_t>(document.spool.page));
  std::snprintf(place, sizeof place, "%s, %s  %s", head.city, head.state, head.postal);
  std::snprintf(emergency, sizeof emergency, "EMERGENCY CONTACT NUMBER: %s",
                fmtframe::frame_field_text(document.shipper.hazardous_phone).c_str());
  // The third and fourth lines have no right part and end after 91 columns; the fourth needs these
  // blanks to keep its middle in place.
  const std::string blanks(kSide, ' ');
  const std::string rule(kCertificationWidth, '-');
  const std::string lines[] = {
      left(head.address1, kSide) + centred(head.company, kMiddle) + right(day, kSide),
      left(head.address2, kSide) + centred(document.shipper.account, kMiddle) + right(page, kSide),
      left(place, kSide) + centred("SHIPPER'S CERTIFICATION FOR HAZARDOUS MATERIALS", kMiddle),
      blanks + centred(emergency, kMiddle),
      rule,
      kHeadings[0],
      kHeadings[1],
      rule,
  };
  // The first line that cannot be written ends the head, and the caller gets the status.
  for (const std::string& line : lines)
    if (!write(document, line)) return fmtframe::kStatusWriteFailed;
  return 0;
}

}  // namespace pkgperil
