// START, ITEM, RATE, END, BAND and REBUNDLE: the shipment lists of a connection, their packages
// and the bands of the day.
#include <cstring>
#include <string>

#include "dhl_request_handlers.h"
#include "expquote/rating/dhl_bundles.h"
#include "expquote/rating/dhl_item_checks.h"
#include "expquote/tables/dhl_airbill.h"
#include "expquote/tables/dhl_shippers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/date_list.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_request_numbers.h"
#include "foundation/tm/tm_request_shipments.h"
#include "foundation/tm/tm_tags.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr int16_t kStatusNoList = 39;
constexpr int16_t kShipmentIdField = 4;

// A field filled to its last byte has no terminator, so the length is capped at the array's size.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The airbill number of a package on a manifest list: the request's, that of the shipment it
// joins, the list's, or the next of the shipper's range. A shipper that prints USA domestic labels
// may go without one.
int16_t assign_airbill(TokenList* request, const ShipmentList& list, const foundation::DhlShipperRecord& shipper,
                       DhlPackage& package) {
  foundation::DhlPackageRecord& r = package.record;
  const char* given = nullptr;
  if (foundation::tok_get_string(request, TOKEN_TRACKNBR, 0, &given) != 0 && given != nullptr && *given != '\0') {
    if (!num_mod7_valid(given)) return kStatusInvalidAirbill;
    // The package began as a copy of the list's defaults and may already hold the list's number;
    // clearing the field leaves none of it behind the new one.
    std::memset(r.airbill, 0, sizeof r.airbill);
    std::memcpy(r.airbill, given, 10);
    return 0;
  }
  // The partner's number replaces the list's, so the packages of one shipment share an airbill. If
  // the partner has none, the field becomes empty and the search goes on to the shipper's range.
  if (const TransactionItem* partner = dhl_shipment_partner(list.bundles, package); partner != nullptr) {
    std::memcpy(r.airbill, dhl_package_of(*partner).record.airbill, sizeof r.airbill);
  }
  // An inherited number has to pass the same check digit test as one the client sends.
  if (r.airbill[0] != '\0') return num_mod7_valid(text_of(r.airbill).c_str()) ? 0 : kStatusInvalidAirbill;
  if (shipper.flags & foundation::kDhlAutoAirbill) {
    std::string next;
    if (int16_t status = dhl_next_airbill(shipper, &next); status != 0) return status;
    std::memcpy(r.airbill, next.data(), 10);
    return 0;
  }
  // Success here leaves the airbill empty, and reply_item then sends neither a tracking number nor
  // a barcode.
  return (shipper.flags & foundation::kDhlDomesticLabel) ? 0 : kStatusInvalidAirbill;
}

void reply_item(TokenList* request, TokenList* reply, const DhlPackage& package, bool manifest) {
  const foundation::DhlPackageRecord& r = package.record;
  foundation::tok_add_long(reply, TOKEN_MSN, 0, r.msn);
  foundation::tok_add_short(reply, TOKEN_COMMITMENT, 0, package.extra.commitment);
  foundation::tok_add_string(reply, TOKEN_RTCODE, text_of(r.destination).c_str());
  foundation::tok_add_long(reply, TOKEN_ARRIVE, 0, static_cast<int32_t>(package.extra.arrive));
  const std::string airbill = text_of(r.airbill);
  // The tracking number is sent for manifest lists only, while the barcode below depends on
  // TOKEN_TRANSAPI in the request and not on the kind of list.
  if (manifest && !airbill.empty()) foundation::tok_add_string(reply, TOKEN_TRACKNBR, airbill.c_str());
  if (foundation::tok_get(request, TOKEN_TRANSAPI, 0) != 0 && !airbill.empty()) {
    foundation::tok_add_string(reply, TOKEN_BARCODE, airbill.c_str());
    foundation::tok_add_string(reply, TOKEN_BANNER, "DHL");
  }
}

}  // namespace

// Each list carries kListStateSize bytes of state for the defaults read by dhl_read_list_defaults.
// dhl_add_item later copies them as the starting point of each package.
int16_t dhl_start_request(TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  return static_cast<int16_t>(
      trn_start_list(request, reply, context.lists, kListStateSize, dhl_read_list_defaults, dhl_server().hub));
}

// Builds the package from the list's defaults and the request's tokens, checks it against its
// shipper, numbers it and hands it to the list. Airbill and MSN are drawn after dhl_check_item, so
// an item that fails the checks uses up neither.
int16_t dhl_add_item(TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  int32_t list_id = 0;
  if (foundation::tok_get_long(request, TOKEN_LISTID, 0, 0, 1, &list_id) == 0) return kStatusInvalidCommand;
  ShipmentList* list = trn_find_list(context.lists, list_id);
  if (list == nullptr) return kStatusNoList;
  const bool manifest = (list->flags & kTrnListManifest) != 0;
  DhlServer& server = dhl_server();

  auto item = std::make_unique<TransactionItem>(kItemTypePackage, static_cast<uint16_t>(sizeof(foundation::DhlPackageRecord)));
  // A copy, so that the tokens of this request override the defaults for this package and leave
  // the list's own state as it was.
  DhlPackage package = dhl_package_of(list->state);
  dhl_read_package_tokens(request, package);
  dhl_store_package(package, *item);
  // Content lines are read for every service but the domestic one, and go straight into the item,
  // not into package.
  if (package.record.service != kServiceDomestic) {
    if (uint16_t status = trn_read_content_lines(request, server.transactions, *item); status != 0) {
      return static_cast<int16_t>(status);
    }
  }
  size_t index = 0;
  // No request is passed: the shipper comes from the package record, which may have it from the
  // list's defaults.
  if (int16_t status = foundation::shp_get_shipper(nullptr, package.record.shipper_id, 0, &server.shippers, &index);
      status != 0) {
    return status;
  }
  const foundation::DhlShipperRecord shipper = dhl_shipper_at(index);
  package.record.shipper_id = shipper.head.id;
  // A zone table that cannot be read counts as an empty one and does not end the request here.
  const std::vector<uint8_t> zones = server.resources->read(shipper.zone_table).value_or(std::vector<uint8_t>{});
  ItemEnvironment environment;
  environment.shipper = &shipper;
  environment.services = &server.services;
  environment.zone_table = zones;
  // Only a result of 1 makes the date a holiday; whatever else hol_is_listed returns counts as not
  // listed.
  environment.is_holiday = [&](uint32_t date) { return foundation::hol_is_listed(*server.resources, kHolidayResource, date) == 1; };
  if (int16_t status = dhl_check_item(environment, package); status != 0) return status;
  if (manifest) {
    if (int16_t status = assign_airbill(request, *list, shipper, package); status != 0) return status;
  }
  int32_t msn = 0;
  if (uint16_t status = trn_next_number(kTrnNumberMsn, server.hub != nullptr, server.hub, msn); status != 0) {
    return static_cast<int16_t>(status);
  }
  package.record.msn = msn;
  // Stored a second time because the shipper id, the airbill and the MSN were set after the first
  // store, and the list takes the item, not package.
  dhl_store_package(package, *item);
  // The item now belongs to the list; the reply below is made from package, which is still this
  // function's own.
  if (uint16_t status = trn_list_add_package(*list, std::move(item), dhl_carrier_callbacks()); status != 0) {
    return static_cast<int16_t>(status);
  }
  reply_item(request, reply, package, manifest);
  return 0;
}

int16_t dhl_rate_request(TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  return static_cast<int16_t>(trn_rate_list(request, reply, context.lists, dhl_carrier_callbacks()));
}

int16_t dhl_end_request(TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  return static_cast<int16_t>(
      trn_end_list(request, reply, context.lists, dhl_server().transactions, dhl_carrier_callbacks()));
}

// Works on the server's stored transactions and not on the connection's open lists, so the context
// is not used.
int16_t dhl_rebundle_request(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  return static_cast<int16_t>(trn_rebundle(request, reply, dhl_server().transactions, dhl_carrier_callbacks()));
}

// The band takes the day's shipments, then its shipment id in the close-out file's tags.
int16_t dhl_band_request(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_get_shipper(request, 0, 0, &server.shippers, &index); status != 0) return status;
  const foundation::DhlShipperRecord shipper = dhl_shipper_at(index);
  // The close-out itself. It has to come first, because its reply carries in TOKEN_ID the path of
  // the file that is opened below to take the shipment id; statuses returned after this point
  // follow a close-out already made.
  if (uint16_t status = trn_process(request, reply, dhl_transactions_place(), shipper.head.id, dhl_carrier_callbacks(),
                                    kTrnCloseOutAlone);
      status != 0) {
    return static_cast<int16_t>(status);
  }
  const char* path = nullptr;
  if (foundation::tok_get_string(reply, TOKEN_ID, 0, &path) == 0 || path == nullptr) return 2;
  std::string id;
  if (int16_t status = dhl_next_shipment_id(shipper, &id); status != 0) return status;
  TransactionFile band;
  uint16_t opened = 0;
  if (trn_open(path, kTrnCloseOutFile, foundation::dhl_item_types(), band, opened, false, dhl_field_rows()) != 1) {
    // Passes on the reason trn_open gave, or 2 when it failed without one.
    return static_cast<int16_t>(opened != 0 ? opened : 2);
  }
  // The terminator is stored with the text: an id of 9 characters makes a value of 10 bytes.
  const std::span<const uint8_t> value(reinterpret_cast<const uint8_t*>(id.c_str()), id.size() + 1);
  // The result is kept until the file is closed, so a failed write closes it too before 50 is
  // returned.
  const int stored = trn_put_tagged_field(band, kShipmentIdField, value);
  trn_close(band);
  return stored == 1 ? 0 : 50;
}

}  // namespace dhl
