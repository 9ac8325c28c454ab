// MODIFY: stored shipments, a shipper's control record and settings, a close-out file's pickup
// numbers, the holidays and the switches.
#include "foundation/tables/date_list.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_request_shipments.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"
#include "ups_shipper_handlers.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

constexpr int16_t kWriteFailure = 50;

// Changes the stored control record in place: it is read, the fields whose tokens are present are
// replaced, and the record is written back. The shipper table itself is not saved, because only
// the resource it points to changes.
int16_t modify_control(TokenList* request) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0)
    return status;
  if (!is_ups_table(server.shippers)) return kStatusUnknownError;
  const foundation::UpsShipperRecord record = ups_record_at(server.shippers, index);
  auto control = read_control(*server.resources, record);
  if (!control) return kStatusUnknownError;
  int32_t value = 0;
  // value is shared by the three reads, which is sound because each is used only when its own
  // token was found.
  if (tok::get_long(request, tok::kTrackNbr, 0, &value)) control->last_serial = static_cast<uint32_t>(value);
  if (tok::get_long(request, tok::kCount, 0, &value)) control->pld_pages = static_cast<uint32_t>(value);
  if (tok::get_long(request, tok::kPkupNbr, 0, &value)) control->pld_book = static_cast<uint32_t>(value);
  int16_t page = 0;
  if (tok::get_short(request, tok::kSysNbr, 0, &page)) control->pld_page = page;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&*control);
  // Goes back under the id it was read from, with exactly the record's 14 bytes.
  if (!server.resources->write(record.head.owned_resource, std::span<const uint8_t>(bytes, sizeof *control)))
    return kWriteFailure;
  return 0;
}

// Stores the new switch states before releasing the worker and reopening the transactions. If
// storing fails, the worker and the open transactions are left alone.
int16_t modify_switches(TokenList* request) {
  UpsServer& server = ups_server();
  if (int16_t status = foundation::swt_set_states(&server.switches, *server.resources, request); status != 0)
    return status;
  trn_release_worker();
  const UpsProgramHooks& hooks = ups_program_hooks();
  // Without a hook the change ends in success. With one, its status is the answer, and the
  // switches stay stored even when it fails.
  return hooks.reopen_transactions ? hooks.reopen_transactions() : 0;
}

}  // namespace

// A hook's place is used as it is, with nothing filled in from the server. The default points at
// the server's own transactions and leaves the directory at its initial value.
TrnFilePlace ups_file_place() {
  const UpsProgramHooks& hooks = ups_program_hooks();
  if (hooks.file_place) return hooks.file_place();
  TrnFilePlace place;
  place.transactions = &ups_server().transactions;
  place.carrier = kUpsCarrier;
  place.types = ups_item_types();
  return place;
}

int16_t ups_modify_request(TokenList* request, TokenList*, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  // Tested once for all objects, so modify_control, modify_switches and the holiday store can
  // dereference the pointer without a test of their own.
  if (!server.resources) return kStatusUnknownError;
  switch (tok::object_of(request)) {
    case tok::kItem: {
      TrnFilePlace place = ups_file_place();
      // A place supplied by the program's hook may have no transactions, and the call below
      // dereferences the pointer.
      if (place.transactions == nullptr) return kStatusUnknownError;
      return static_cast<int16_t>(trn_set_dontband(request, *place.transactions));
    }
    case tok::kControl:
      return modify_control(request);
    case tok::kShipper:
      return ups_modify_shipper(request);
    case tok::kShipFile:
      return ups_modify_pickup_numbers(request);
    case tok::kHoliday:
      return foundation::hol_store(*server.resources, kUpsHolidayResource, request);
    case tok::kIndex:
      return modify_switches(request);
    default:
      return kStatusUnsupported;
  }
}

}  // namespace ups
