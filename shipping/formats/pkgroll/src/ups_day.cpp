// The closed UPS day of a day document.
#include "pkgroll/ups_day.h"

#include <string>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_request_listings.h"
#include "pkgroll/shipper_copy.h"
#include "ups/data/ups_package_items.h"

namespace pkgroll {
namespace {

constexpr int16_t kIdToken = 118;

// Only the bare name of a close-out file of the current directory is opened: a request names
// no path of its own.
bool names_close_out_file(TokenList* request, TrnFileNameParts& parts) {
  const char* name = nullptr;
  if (foundation::tok_get_string(request, kIdToken, 0, &name) == 0 || name == nullptr) return false;
  std::string path;
  return trn_checked_close_out_path(name, "", false, path) && trn_parse_file_name(name, parts) &&
         parts.kind == kTrnCloseOutFile && parts.carrier == foundation::kCarrierUps;
}

}  // namespace

int16_t ups_day_set_up(fmtframe::DayDocument& document, TokenList* request, const foundation::FormatHostData* host,
                       foundation::DateLong* day, foundation::UpsShipperRecord* shipper) {
  TrnFileNameParts parts{};
  if (!names_close_out_file(request, parts)) return fmtframe::kStatusInvalidCommand;
  *day = parts.ship_date;
  const uint8_t* record = nullptr;
  if (int16_t status = fmtframe::frame_find_shipper(host, nullptr, static_cast<int16_t>(parts.shipper), &record);
      status != 0)
    return status;
  *shipper = copy_shipper(record);
  return fmtframe::frame_open_day(request, foundation::kCarrierUps, ups::ups_item_types(), document);
}

}  // namespace pkgroll
