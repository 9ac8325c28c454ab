// The UPS settings of a shipper in the log, under its name in the shipper information.
#include <cstdio>
#include <string>

#include "foundation/server/server_log.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"

namespace ups {
namespace {

// Writes a shipper's UPS settings to the server log as labels and values, with the labels padded
// to one width so that the values share a column. ups_report_shipper takes most values from the
// record it is given, but the last tracking number and the current PLD book and page come from the
// control record, read through the server's resources. Numbers become text in format() and every
// row leaves through line(). Details that depend on an option, such as the tracking number range,
// are left out while that option is off.
const char* on_off(bool on) { return on ? "On" : "Off"; }
const char* yes_no(bool yes) { return yes ? "Yes" : "No"; }

void line(const char* label, const std::string& value) {
  std::string text = std::string(label) + value;
  foundation::srv_log(text.c_str(), foundation::kLogPlain);
}

// The arguments go straight into a C variadic call, so each must already have the type its
// conversion names; that is why callers cast to unsigned long for %lu and to long for %ld.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  // snprintf cuts anything longer to 63 characters and the terminator, so a wider pattern needs a
  // larger buffer.
  char text[64];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

std::string dim_factor(int16_t divisor) {
  // 0 means no custom factor. The cast keeps a divisor above 32767 from printing as negative: the
  // bits of -1 print as 65535.
  return divisor == 0 ? std::string("No") : format("%hu", static_cast<unsigned short>(divisor));
}

// Must stay in the order of kZoneBits, because the report uses one index for both arrays.
const char* const kZoneLabels[8] = {
    "    Zone Structure: Next Day Air Letter     ", "                    Next Day Air Package    ",
    "                    Next Day Air Saver Ltr  ", "                    Next Day Air Saver Pkg  ",
    "                    2nd Day Air Letter      ", "                    2nd Day Air Package     ",
    "                    2nd Day Air A.M. Letter ", "                    2nd Day Air A.M. Pkg    ",
};

}  // namespace

void ups_report_shipper(const foundation::UpsShipperRecord& record) {
  UpsServer& server = ups_server();
  // Starts as zeros and stays so when there are no resources or the read fails; the report then
  // shows "None" as the last tracking number and 0000000 as the current book.
  foundation::UpsControlRecord control{};
  if (server.resources) control = read_control(*server.resources, record).value_or(control);

  line("    Account Number:                         ", field_text(record.account));
  line("    Employer Identification Number:         ", field_text(record.employer_id));
  line("    Customer Authorization Symbol:          ", field_text(record.authorization));
  foundation::Origin* origin = nullptr;
  std::string origin_name;
  // A failed lookup is not an error here: the row is still written, with an empty name.
  if (foundation::shp_find_origin(&server.origins, record.origin, &origin) == 0) origin_name = origin->name();
  line("    Origin:                                 ", origin_name);
  line("    Auto-Generate U.S. 1Z Tracking Numbers: ", on_off(record.auto_tracking != 0));
  if (record.auto_tracking != 0) {
    line("      Tracking Number Range:                ",
         format("%lu-%lu", static_cast<unsigned long>(record.first_serial),
                static_cast<unsigned long>(record.last_serial)));
    line("      Last Tracking Number Used:            ",
         control.last_serial != 0 ? format("%lu", static_cast<unsigned long>(control.last_serial)) : "None");
  }
  const bool cwt = (record.options & kCwtBit) != 0;
  line("    Hundredweight Rating:                   ", on_off(cwt));
  if (cwt) line("      Hundredweight Account Number:         ", field_text(record.cwt_account));
  line("    Printing Worldwide Waybills:            ", yes_no((record.options & kWaybillBit) != 0));
  // The discount is in hundredths of a percent: 1250 prints as "On (12.50% Discount)". A negative
  // one counts as 0, since the conversion to unsigned would turn it into a huge number.
  const auto discount = static_cast<unsigned long>(record.ground_saver_discount < 0 ? 0 : record.ground_saver_discount);
  line("    Groundsaver Rating:                     ",
       record.ground_saver != 0 ? format("On (%lu.%02lu%% Discount)", discount / 100, discount % 100) : "Off");
  line("    Custom U. S. Domestic Dim Factor        ", dim_factor(record.dim_domestic));
  line("    Custom International Dim Factor         ", dim_factor(record.dim_international));
  line("    Rates on Manifest:                      ", record.discounted_manifest != 0 ? "Discounted" : "Standard");
  // hazardous is a level, not a flag: 1 allows ground only, 2 or more allows ground and air.
  line("    Ground Hazardous Materials Allowed:     ", yes_no(record.hazardous >= 1));
  line("    Air Hazardous Materials Allowed:        ", yes_no(record.hazardous >= 2));
  if (record.hazardous != 0) line("      Emergency Contact Phone #:            ", field_text(record.hazardous_phone));
  if ((record.zone_structure & kPldBit) != 0) {
    line("    Using PLD:                              ", "Yes");
    line("      PLD Mail Box ID:                      ", field_text(record.pld_mailbox));
    line("      PLD Book Number 1:                    ", format("%07ld", static_cast<long>(record.pld_book1)));
    line("      PLD Book Number 2:                    ", format("%07ld", static_cast<long>(record.pld_book2)));
    line("      Current PLD Book Number:              ", format("%07ld", static_cast<long>(control.pld_book)));
    line("      Current PLD Page Number:              ", format("%02hd", control.pld_page));
  }
  line("    Customs Power of Attorney on file:      ", yes_no((record.zone_structure & kPowerOfAttorneyBit) != 0));
  // A set bit means single zones for that service, a clear one multiple zones.
  for (int i = 0; i < 8; ++i)
    line(kZoneLabels[i], (record.zone_structure & kZoneBits[i]) != 0 ? "Single-Zones" : "Multiple-Zones");
}

}  // namespace ups
