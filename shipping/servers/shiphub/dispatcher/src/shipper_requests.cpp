// ENUM, ADD, MODIFY and DELETE SHIPPER, and LOCK and UNLOCK of a shipper by a rate server. Every
// change tells the rate servers to reload their shipper information.
#include <cstring>

#include "announcements.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/server/server_threads.h"
#include "hub_handlers.h"
#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"
#include "shiphub/tables/hub_data.h"

namespace shiphub {
namespace {

constexpr int16_t kRefreshKind = 2;
constexpr const char* kRefreshShippers = "51";

void announce_refresh() { announcements().broadcast(kRefreshKind, true, kRefreshShippers, {}); }

ShipperChange change_of(TokenList* request) {
  ShipperChange change;
  StandardAddressRecord address = {};
  if (foundation::na_token_get(request, TOKEN_SHPNA, 0, reinterpret_cast<AddressRecord*>(&address)) != 0) {
    change.address = address;
  }
  std::string abbreviation;
  if (token_text(request, TOKEN_SHPABBR, 0, &abbreviation)) change.abbreviation = abbreviation;
  return change;
}

std::string name_or_undefined(const ShipperRow& row) {
  StandardAddressRecord address = row_address(row);
  std::string company(address.company, strnlen(address.company, sizeof address.company));
  return company.find_first_not_of(' ') == std::string::npos ? "Shipper Undefined" : company;
}

int16_t change_use(TokenList* request, bool lock) {
  ShipperUse use;
  if (!token_given_short(request, TOKEN_SHIPPER, &use.shipper) || !token_text(request, TOKEN_MACHINE, 0, &use.machine) ||
      !token_short(request, TOKEN_PROGRAM, 0, &use.program)) {
    return foundation::kStatusNoHandler;
  }
  return lock ? hub_data().shippers.lock(use) : hub_data().shippers.unlock(use);
}

}  // namespace

int16_t hub_enum_shippers(TokenList* request, TokenList* reply, HubConnection&) {
  std::optional<int16_t> id;
  if (int16_t wanted = 0; token_given_short(request, TOKEN_SHIPPER, &wanted)) id = wanted;
  std::vector<ShipperListing> listing = hub_data().shippers.list(id);
  if (id && listing.empty()) return kStatusUnknownShipper;
  for (const ShipperListing& shipper : listing) {
    StandardAddressRecord address = row_address(shipper.row);
    add_text(reply, TOKEN_NAME, name_or_undefined(shipper.row));
    add_short(reply, TOKEN_ID, shipper.row.id);
    add_text(reply, TOKEN_SYMBOL, row_abbreviation(shipper.row));
    add_short(reply, TOKEN_ERRCODE, shipper.row.status);
    foundation::na_token_add(reply, TOKEN_SHPNA, reinterpret_cast<const AddressRecord*>(&address));
    add_text(reply, TOKEN_SHPABBR, row_abbreviation(shipper.row));
    add_flag(reply, TOKEN_LOCK, shipper.in_use);
  }
  return 0;
}

int16_t hub_add_shipper(TokenList* request, TokenList* reply, HubConnection&) {
  int16_t id = 0;
  if (int16_t status = hub_data().shippers.add(change_of(request), &id); status != 0) return status;
  add_short(reply, TOKEN_ID, id);
  announce_refresh();
  return 0;
}

int16_t hub_modify_shipper(TokenList* request, TokenList*, HubConnection&) {
  int16_t id = 0;
  if (!token_given_short(request, TOKEN_SHIPPER, &id)) return foundation::kStatusNoHandler;
  if (int16_t status = hub_data().shippers.modify(id, change_of(request)); status != 0) return status;
  announce_refresh();
  return 0;
}

int16_t hub_delete_shipper(TokenList* request, TokenList*, HubConnection&) {
  int16_t id = 0;
  if (!token_given_short(request, TOKEN_SHIPPER, &id)) return foundation::kStatusNoHandler;
  if (int16_t status = hub_data().shippers.remove(id); status != 0) return status;
  announce_refresh();
  return 0;
}

int16_t hub_lock_shipper(TokenList* request, TokenList*, HubConnection&) { return change_use(request, true); }

int16_t hub_unlock_shipper(TokenList* request, TokenList*, HubConnection&) { return change_use(request, false); }

}  // namespace shiphub
