/*
 * Adds a package to an open shipment list: the record starts from the list's state, takes the
 * request's tokens over it, is checked and routed, gets its numbers and goes into the list. It
 * lives twice, as the local package and as the bytes of the transaction item, so it has to be
 * stored again before a call that reads the item. Numbers are taken after the checks, so a refused
 * package uses none up. The code also clears the bundle number and stored charges of a domestic
 * shipment.
 */
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/base/date.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/commitment_table.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_request_lists.h"
#include "foundation/tm/tm_request_numbers.h"
#include "foundation/tm/tm_request_shipments.h"
#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_check_digits.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/rating/ups_maxicode_texts.h"
#include "ups/data/ups_package_items.h"
#include "ups/rating/ups_package_tokens.h"
#include "ups/rating/ups_rating_rules.h"
#include "ups/rating/ups_services.h"
#include "ups/rating/ups_tracking_number.h"
#include "ups_item_checks.h"

namespace ups {

namespace {

enum ItemToken : int16_t {
  kTokTracknbr = 94,
  kTokArrive = 102,
  kTokBarcode = 116,
  kTokZone = 161,
  kTokCommitment = 215,
  kTokListId = 244,
  kTokMsn = 256,
  kTokPkgDesc = 373,
  kTokSpecInst = 394,
  kTokMaxicode = 439,
};

constexpr int16_t kStatusInvalidCommand = 3;
constexpr int16_t kStatusNoList = 39;

bool has(TokenList* list, int16_t id) { return foundation::tok_get(list, id, 0) != 0; }

// Copies at most one byte less than the field holds, over zeroed bytes, so the number ends in a
// zero and nothing of a longer earlier number remains. Without the token the field keeps what it
// had.
void read_tracking_number(TokenList* request, UpsPackageRecord& package) {
  const char* text = nullptr;
  if (foundation::tok_get_string(request, kTokTracknbr, 0, &text) == 0 || text == nullptr) return;
  std::memset(package.tracknbr, 0, sizeof package.tracknbr);
  std::memcpy(package.tracknbr, text, std::min(strlen(text), sizeof package.tracknbr - 1));
}

// A list without the manifest flag gets the routing results alone; the tracking number, barcode
// and MaxiCode texts need both that flag and a number. An arrival of 0 means no day was worked out
// and is left out.
void reply_item(TokenList* reply, const UpsPackageRecord& package, bool manifest) {
  foundation::tok_add_long(reply, kTokMsn, 0, package.msn);
  foundation::tok_add_short(reply, kTokCommitment, 0, package.commitment);
  foundation::tok_add_string(reply, kTokZone, std::string(package.zone, strnlen(package.zone, sizeof package.zone)).c_str());
  if (package.arrive != 0) foundation::tok_add_long(reply, kTokArrive, 0, static_cast<int32_t>(package.arrive));
  const std::string tracking(package.tracknbr, strnlen(package.tracknbr, sizeof package.tracknbr));
  if (!manifest || tracking.empty()) return;
  foundation::tok_add_string(reply, kTokTracknbr, tracking.c_str());
  foundation::tok_add_string(reply, kTokBarcode, tracking.c_str());
  // The texts are made from a copy that counts as package 1 of 1, so the caller's record keeps its
  // own package_n and package_m.
  UpsPackageRecord labelled = package;
  labelled.package_n = 1;
  labelled.package_m = 1;
  for (const std::string& text : ups_maxicode_texts(labelled)) foundation::tok_add_string(reply, kTokMaxicode, text.c_str());
}

}  // namespace

UpsItemEnvironment ups_server_item_environment() {
  UpsServer& server = ups_server();
  UpsItemEnvironment environment;
  environment.routing = ups_server_routing_tables();
  environment.shippers = &server.shippers;
  environment.file = &server.transactions;
  environment.hub = server.hub;
  return environment;
}

int16_t ups_add_item(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  return ups_add_item_in(ups_server_item_environment(), request, reply, context);
}

int16_t ups_add_item_in(const UpsItemEnvironment& environment, TokenList* request, TokenList* reply,
                        UpsConnectionContext& context) {
  int32_t list_id = 0;
  if (foundation::tok_get_long(request, kTokListId, 0, 0, 1, &list_id) == 0) return kStatusInvalidCommand;
  ShipmentList* list = trn_find_list(context.lists, list_id);
  if (list == nullptr) return kStatusNoList;
  const bool manifest = (list->flags & kTrnListManifest) != 0;

  auto item = std::make_unique<TransactionItem>(kItemTypePackage, static_cast<uint16_t>(sizeof(UpsPackageRecord)));
  UpsPackageRecord package{};
  // The list's state serves as the template for its packages: what the request does not override
  // is inherited. A state shorter than a record is ignored, leaving zeros.
  if (list->state.size() >= sizeof package) std::memcpy(&package, list->state.data(), sizeof package);
  // The template brought the list's own header bytes along, so the new item's header is put back
  // and the rest of tm_header is cleared.
  std::memcpy(package.tm_header, item->bytes().data(), sizeof package.tm_header);
  std::memset(package.tm_header + sizeof(ItemHeader), 0, sizeof package.tm_header - sizeof(ItemHeader));
  ups_read_package_tokens(request, package);
  read_tracking_number(request, package);
  // The calls below are given the item and not the package, so the record must be in it by now.
  ups_store_package(package, *item);
  if (int16_t status = ups_read_package_children(request, *environment.file, *item); status != 0) return status;
  if (!ups_is_domestic_service(package.service) || has(request, kTokPkgDesc) || has(request, kTokSpecInst)) {
    if (uint16_t status = trn_read_content_lines(request, *environment.file, *item); status != 0)
      return static_cast<int16_t>(status);
  }

  ItemCheck check{environment, *item, package, manifest};
  if (int16_t status = check_item(check); status != 0) return status;

  // A number the client supplied has passed check_item and is kept. Coming after the checks, this
  // takes no serial for a package that was refused.
  if (manifest && package.tracknbr[0] == 0 &&
      (ups_is_domestic_service(package.service) || ups_shipper_pld(check.shipper))) {
    if (int16_t status = ups_make_tracking_number(*environment.routing.resources, check.shipper, package))
      return status;
  }
  int32_t msn = 0;
  if (uint16_t status = trn_next_number(kTrnNumberMsn, environment.hub != nullptr, environment.hub, msn))
    return static_cast<int16_t>(status);
  package.msn = msn;
  package.list_id = list_id;
  // The checks, the tracking number and the MSN changed the package since it was last stored;
  // without this second store the list would receive the item as the request left it.
  ups_store_package(package, *item);
  TrnCarrierCallbacks callbacks = ups_carrier_callbacks(environment.rating);
  // The item belongs to the list from here on, which is why the reply is built from the local
  // package.
  if (uint16_t status = trn_list_add_package(*list, std::move(item), callbacks); status != 0)
    return static_cast<int16_t>(status);
  reply_item(reply, package, manifest);
  return 0;
}

// Returns 1 when the shipment was changed and 0 for a service that is not domestic, whose item is
// left untouched. With the bundle number and stored sums at 0, nothing of an earlier bundle rating
// stays in the record.
int ups_reset_cwt(TransactionItem& shipment) {
  UpsPackageRecord package = ups_package_of(shipment);
  if (!ups_is_domestic_service(package.service)) return 0;
  package.bundle_id = 0;
  package.stored_base = package.stored_accessorial = package.stored_discount = package.stored_total = 0;
  ups_store_package(package, shipment);
  return 1;
}

}  // namespace ups
