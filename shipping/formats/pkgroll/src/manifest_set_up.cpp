// Message 3's set-up: the day, the shipper and the pickup record number.
#include <cstring>

#include "foundation/tm/tm_tags.h"
#include "pkgroll/manifest_document.h"
#include "pkgroll/ups_day.h"

namespace pkgroll {
namespace {

constexpr int16_t kPickupField = 1;
constexpr size_t kPickupNumberLength = 14;
// Where each document's number lies in the copied field (its 8-byte head included).
constexpr size_t kPickupOffsets[] = {8, 23, 38};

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
  if (int16_t status = ups_day_set_up(document, request, host, &document.ship_day, &document.shipper); status != 0)
    return status;
  read_pickup_number(document);
  return 0;
}

}  // namespace pkgroll
