// Message 3's set-up: the day, the shipper and the pickup record number.
#include <cstring>
#include <string>

#include "fmtframe/frame_status.h"
#include "fmtframe/package_reads.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_tags.h"
#include "pkgroll/manifest_document.h"
#include "pkgroll/shipper_copy.h"
#include "ups/data/ups_package_items.h"

namespace pkgroll {
namespace {

constexpr int16_t kIdToken = 118;
constexpr int16_t kPickupField = 1;
constexpr size_t kPickupNumberLength = 14;
// Where each document's number lies in the copied field (its 8-byte head included).
constexpr size_t kPickupOffsets[] = {8, 23, 38};

// Only the bare name of a close-out file of the current directory is opened: a request names
// no path of its own.
bool names_close_out_file(TokenList* request, TrnFileNameParts& parts) {
  const char* name = nullptr;
  if (foundation::tok_get_string(request, kIdToken, 0, &name) == 0 || name == nullptr) return false;
  std::string path;
  return trn_checked_close_out_path(name, "", false, path) && trn_parse_file_name(name, parts) &&
         parts.kind == kTrnCloseOutFile && parts.carrier == foundation::kCarrierUps;
}

void read_pickup_number(ManifestDocument& document) {
  // Room for any field the tag record can hold; the texts are read from a zero-filled copy.
  uint8_t field[1024] = {};
  if (trn_get_tagged_field(document.day, kPickupField, field, sizeof field) != 1) return;
  const size_t offset = kPickupOffsets[document.kind - 1];
  std::memcpy(document.pickup_number, field + offset, kPickupNumberLength);
  document.pickup_number[kPickupNumberLength] = '\0';
}

}  // namespace

int16_t manifest_set_up(ManifestDocument& document, int16_t kind, TokenList* request,
                        const foundation::FormatHostData* host) {
  document.kind = kind;
  document.hundredweight = kind == kHundredweightManifest;
  TrnFileNameParts parts{};
  if (!names_close_out_file(request, parts)) return fmtframe::kStatusInvalidCommand;
  document.ship_day = parts.ship_date;
  const uint8_t* record = nullptr;
  if (int16_t status = fmtframe::frame_find_shipper(host, nullptr, static_cast<int16_t>(parts.shipper), &record);
      status != 0)
    return status;
  document.shipper = pkgroll::copy_shipper(record);
  if (int16_t status = fmtframe::frame_open_day(request, foundation::kCarrierUps, ups::ups_item_types(), document);
      status != 0)
    return status;
  read_pickup_number(document);
  return 0;
}

}  // namespace pkgroll
