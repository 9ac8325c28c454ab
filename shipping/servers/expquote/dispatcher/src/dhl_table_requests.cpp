// ENUM and MODIFY: the DHL shippers and their tables, the holidays and the switches.
#include <cstring>
#include <string>

#include "dhl_request_handlers.h"
#include "expquote/tables/dhl_airbill.h"
#include "expquote/tables/dhl_shippers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/tables/charge_table.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/fmt_host.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_request_shipments.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr int16_t kDhlVersion = 6;
constexpr int16_t kStatusRefused = 342;
constexpr int16_t kStatusStoreFailed = 999;
// A stored zone row is country 2, city 16, start 11, end 11 and zone 2 bytes, so its texts begin
// at 2, 18, 29 and 40.
constexpr size_t kZoneRowSize = 42;

struct PackageType {
  int16_t id;
  const char* symbol;
  const char* name;
};
constexpr PackageType kPackageTypes[] = {{1, "CUSTOM", "Customer Packaging"},
                                         {100, "PAK", "Carrier PAK"},
                                         {101, "BOX", "Carrier Box"},
                                         {102, "TUBE", "Carrier Tube"},
                                         {103, "LETTER", "Carrier Letter"}};
constexpr int16_t kSpecialIds[] = {2, 4, 6, 7, 3};

// A field filled to its last byte has no NUL, so the length is bounded by N instead of read up to
// a terminator.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// An absent item leaves the field as it was, while an empty text clears it. The field is zeroed
// first, so nothing of a longer old text remains, and at most N - 1 characters are copied, so it
// ends in a NUL: a 16-byte city keeps 15 characters and the two-byte zone keeps one.
template <size_t N>
void take_text(TokenList* request, int16_t id, uint32_t occurrence, char (&field)[N]) {
  const char* text = nullptr;
  if (foundation::tok_get_string(request, id, occurrence, &text) == 0 || text == nullptr) return;
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

// The item after the verb names what is listed or changed, such as SERVICE in ENUM SERVICE.
int16_t object_of(TokenList* request) { return foundation::tok_get(request, 0, 1); }

void add_flag(TokenList* reply, int16_t id, uint16_t flags, uint16_t bit) {
  foundation::tok_add_boolean(reply, id, (flags & bit) != 0);
}

// The fields go out under the same tokens that modify_shipper reads. RATE is the exception: it is
// reported here, but modify_shipper does not take it.
void enum_shipper_fields(TokenList* reply, const foundation::DhlShipperRecord& r) {
  foundation::tok_add_string(reply, TOKEN_ACCOUNT, text_of(r.account).c_str());
  foundation::tok_add_string(reply, TOKEN_SYSNBR, text_of(r.system_number).c_str());
  foundation::tok_add_string(reply, TOKEN_SHPFAX, text_of(r.fax).c_str());
  foundation::tok_add_string(reply, TOKEN_APT, text_of(r.airport).c_str());
  foundation::tok_add_string(reply, TOKEN_FID, text_of(r.tax_id).c_str());
  // All ten go out, zeros included, because a discount is known by its position alone.
  for (size_t n = 0; n < 10; ++n) foundation::tok_add_long(reply, TOKEN_DISCOUNT, 3, r.discounts[n]);
  foundation::tok_add_string(reply, TOKEN_FIRSTTRK, text_of(r.first_airbill).c_str());
  foundation::tok_add_string(reply, TOKEN_LASTTRK, text_of(r.last_airbill).c_str());
  add_flag(reply, TOKEN_AUTOTRK, r.flags, foundation::kDhlAutoAirbill);
  add_flag(reply, TOKEN_PRINT, r.flags, foundation::kDhlDomesticLabel);
  add_flag(reply, TOKEN_RATE, r.flags, foundation::kDhlCustomRates);
  add_flag(reply, TOKEN_DIMRATE, r.flags, foundation::kDhlDimensionalRating);
  add_flag(reply, TOKEN_QUERY, r.flags, foundation::kDhlTestTransmission);
}

// Sets the index of the request's shipper in the server's table. The callers return a nonzero
// status at once, before they add to the reply or change anything.
int16_t request_shipper(TokenList* request, size_t* index) {
  return foundation::shp_find_shipper(request, 0, 0, &dhl_server().shippers, index, 0);
}

int16_t enum_zones(TokenList* request, TokenList* reply) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  // A table that cannot be read counts as empty, so the answer is then 0 with no rows.
  const std::vector<uint8_t> rows =
      dhl_server().resources->read(dhl_shipper_at(index).zone_table).value_or(std::vector<uint8_t>{});
  // Only whole rows are sent: of 100 bytes, the rows at 0 and 42 pass, and one at 84 would need
  // 126.
  for (size_t at = 0; at + kZoneRowSize <= rows.size(); at += kZoneRowSize) {
    const uint8_t* row = rows.data() + at;
    int16_t country = 0;
    std::memcpy(&country, row, 2);
    auto text = [&](size_t offset, size_t size) {
      const char* start = reinterpret_cast<const char*>(row + offset);
      return std::string(start, strnlen(start, size));
    };
    foundation::tok_add_short(reply, TOKEN_COUNTRY, 0, country);
    foundation::tok_add_string(reply, TOKEN_SHPCITY, text(2, 16).c_str());
    foundation::tok_add_string(reply, TOKEN_START, text(18, 11).c_str());
    foundation::tok_add_string(reply, TOKEN_END, text(29, 11).c_str());
    foundation::tok_add_string(reply, TOKEN_ZONE, text(40, 2).c_str());
  }
  return 0;
}

int16_t enum_charges(TokenList* request, TokenList* reply) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  const std::vector<uint8_t> table =
      dhl_server().resources->read(dhl_shipper_at(index).charge_table).value_or(std::vector<uint8_t>{});
  return foundation::chg_enum(table, reply);
}

int16_t enum_control(TokenList* request, TokenList* reply) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  const DhlControlRecord control = dhl_read_control(dhl_shipper_at(index));
  foundation::tok_add_short(reply, TOKEN_INVOICE, 0, control.last_invoice);
  foundation::tok_add_string(reply, TOKEN_TRACKNBR, text_of(control.last_airbill).c_str());
  return 0;
}

// The zone table from the request's rows, which come as parallel items.
int16_t modify_zones(TokenList* request) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  std::vector<uint8_t> rows;
  // Occurrence n of each token makes row n, and the first missing country ends the table. The rows
  // replace the whole stored table, so rows to be kept must be sent again, and a request with no
  // country writes an empty table.
  for (uint32_t n = 0;; ++n) {
    int16_t country = 0;
    if (foundation::tok_get_short(request, TOKEN_COUNTRY, n, 0, 1, &country) == 0) break;
    // Only char arrays, so the struct has no padding and its 40 bytes can be stored as they lie;
    // the country's 2 in front make the 42 of kZoneRowSize. It starts zeroed, so a text the
    // request omits is stored empty.
    struct {
      char city[16];
      char start[11];
      char end[11];
      char zone[2];
    } row{};
    take_text(request, TOKEN_SHPCITY, n, row.city);
    take_text(request, TOKEN_START, n, row.start);
    take_text(request, TOKEN_END, n, row.end);
    take_text(request, TOKEN_ZONE, n, row.zone);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&row);
    rows.insert(rows.end(), reinterpret_cast<const uint8_t*>(&country), reinterpret_cast<const uint8_t*>(&country) + 2);
    rows.insert(rows.end(), bytes, bytes + sizeof row);
  }
  // A table id of 0 leaves nothing to write to and gets the same status as a failed write.
  const foundation::DhlShipperRecord shipper = dhl_shipper_at(index);
  if (shipper.zone_table == 0 || !dhl_server().resources->write(shipper.zone_table, rows)) return kStatusStoreFailed;
  return 0;
}

// Drops the shippers in memory and loads them again, so a change must be stored before this call.
// The id is taken first because an index may mean another shipper after the load. The reloaded
// record's check gives the status, and by then the change is already stored; a shipper no longer
// found gives 0.
int16_t reload_and_check(size_t index) {
  const int16_t id = dhl_shipper_at(index).head.id;
  dhl_free_shippers();
  if (int16_t status = dhl_load_shippers(); status != 0) return status;
  for (size_t n = 0; n < dhl_server().shippers.count(); ++n) {
    const foundation::DhlShipperRecord record = dhl_shipper_at(n);
    if (record.head.id == id) return dhl_check_shipper(record);
  }
  return 0;
}

int16_t modify_control(TokenList* request) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  const int16_t status = dhl_change_control(dhl_shipper_at(index), [&](DhlControlRecord& control) -> int16_t {
    int16_t invoice = 0;
    if (foundation::tok_get_short(request, TOKEN_INVOICE, 0, 0, 1, &invoice) != 0) control.last_invoice = invoice;
    take_text(request, TOKEN_TRACKNBR, 0, control.last_airbill);
    return 0;
  });
  if (status != 0) return status;
  return reload_and_check(index);
}

// An absent item leaves the bit alone. With flags 5 and bit 4, on gives 5 and off gives 1; the
// other bits stay.
void take_flag(TokenList* request, int16_t id, uint16_t bit, uint16_t& flags) {
  int16_t on = 0;
  if (foundation::tok_get_boolean(request, id, 0, &on) == 0) return;
  flags = static_cast<uint16_t>(on ? flags | bit : flags & ~bit);
}

// Works on a copy, so a refused request leaves the table in memory untouched. The copy then goes
// into the table and the table is saved before the reload, since reload_and_check drops the table
// and an unsaved change would go with it.
int16_t modify_shipper(TokenList* request) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  foundation::DhlShipperRecord record = dhl_shipper_at(index);
  take_text(request, TOKEN_ACCOUNT, 0, record.account);
  take_text(request, TOKEN_SYSNBR, 0, record.system_number);
  take_text(request, TOKEN_SHPFAX, 0, record.fax);
  take_text(request, TOKEN_APT, 0, record.airport);
  take_text(request, TOKEN_FID, 0, record.tax_id);
  // Discounts are matched by position: with three DISCOUNT items the first three change and the
  // other seven stay.
  for (uint32_t n = 0; n < 10; ++n) {
    int32_t discount = 0;
    if (foundation::tok_get_long(request, TOKEN_DISCOUNT, n, 3, 1, &discount) != 0) record.discounts[n] = discount;
  }
  take_text(request, TOKEN_FIRSTTRK, 0, record.first_airbill);
  take_text(request, TOKEN_LASTTRK, 0, record.last_airbill);
  // Starting from the stored flags keeps the bits that no item here names, kDhlCustomRates among
  // them. The check below needs the combined result, since a request may turn on one flag while
  // the other is already set.
  uint16_t flags = record.flags;
  take_flag(request, TOKEN_AUTOTRK, foundation::kDhlAutoAirbill, flags);
  take_flag(request, TOKEN_PRINT, foundation::kDhlDomesticLabel, flags);
  take_flag(request, TOKEN_DIMRATE, foundation::kDhlDimensionalRating, flags);
  take_flag(request, TOKEN_QUERY, foundation::kDhlTestTransmission, flags);
  // Airbill numbers from a range cannot go on labels that number themselves.
  if ((flags & foundation::kDhlAutoAirbill) && (flags & foundation::kDhlDomesticLabel)) {
    foundation::srv_log("Auto-generating airbill numbers incompatible with USA Domestic Labels", foundation::kLogError);
    return kStatusRefused;
  }
  record.flags = flags;
  foundation::ShipperTable& table = dhl_server().shippers;
  std::memcpy(table.record(index), &record, sizeof record);
  if (!foundation::shp_save_table(*dhl_server().resources, table)) return kStatusStoreFailed;
  return reload_and_check(index);
}

int16_t modify_charge(TokenList* request) {
  size_t index = 0;
  if (int16_t status = request_shipper(request, &index); status != 0) return status;
  return foundation::chg_set_value(*dhl_server().resources, dhl_shipper_at(index).charge_table, request);
}

// The transactions file is reopened only after the states are set and the worker is released. A
// failed change returns before that and leaves the file as it is; otherwise the reopening's status
// is the answer.
int16_t modify_switches(TokenList* request) {
  DhlServer& server = dhl_server();
  if (int16_t status = foundation::swt_set_states(&server.switches, *server.resources, request); status != 0) {
    return status;
  }
  trn_release_worker();
  return dhl_reopen_transactions();
}

}  // namespace

// ZONE, SPECVALUE and CONTROL answer for the one shipper the request names, while SHIPPER lists
// the table without looking at the request. An object not handled here gives
// kStatusInvalidCommand, where MODIFY gives kStatusUnsupported.
int16_t dhl_enum_request(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  switch (object_of(request)) {
    case TOKEN_PKGTYPE:
      for (const PackageType& type : kPackageTypes) {
        foundation::tok_add_string(reply, TOKEN_NAME, type.name);
        foundation::tok_add_short(reply, TOKEN_ID, 0, type.id);
        foundation::tok_add_string(reply, TOKEN_SYMBOL, type.symbol);
      }
      return 0;
    case TOKEN_SERVICE:
      // The carrier keeps no origins: every service is offered from everywhere.
      return foundation::shp_enum_services(request, reply, &server.services, nullptr, &server.shippers, nullptr);
    case TOKEN_VERSION:
      foundation::tok_add_short(reply, TOKEN_ID, 0, kDhlVersion);
      return 0;
    case TOKEN_CARRIER:
      foundation::tok_add_string(reply, TOKEN_NAME, "DHL Airways");
      foundation::tok_add_string(reply, TOKEN_SYMBOL, "DHL");
      return 0;
    case TOKEN_ZONE:
      return enum_zones(request, reply);
    case TOKEN_SPECVALUE:
      return enum_charges(request, reply);
    case TOKEN_CONTROL:
      return enum_control(request, reply);
    case TOKEN_SHIPPER:
      // The table hands over raw bytes, so they are copied into a record before its fields are
      // read.
      return foundation::shp_enum_shippers(reply, &server.shippers, [](TokenList* list, const uint8_t* bytes) {
        foundation::DhlShipperRecord record{};
        std::memcpy(&record, bytes, sizeof record);
        enum_shipper_fields(list, record);
      });
    case TOKEN_SPECIAL:
      for (int16_t id : kSpecialIds) foundation::tok_add_short(reply, TOKEN_ID, 0, id);
      return 0;
    case TOKEN_HOLIDAY:
      return foundation::hol_enum(*server.resources, kHolidayResource, reply);
    case TOKEN_INDEX:
      return foundation::swt_enum(&server.switches, reply);
    case TOKEN_STOCK:
      return foundation::fmt_enum_stocks(reply);
    case TOKEN_FORMAT:
      return foundation::fmt_enum_formats(request, reply);
    case TOKEN_DOCUMENT:
      return foundation::fmt_enum_documents(reply);
    default:
      return kStatusInvalidCommand;
  }
}

// The reply is left unnamed because no case adds to it: the status is the whole answer.
int16_t dhl_modify_request(TokenList* request, TokenList*, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  switch (object_of(request)) {
    case TOKEN_ITEM:
      return static_cast<int16_t>(trn_set_dontband(request, server.transactions));
    case TOKEN_ZONE:
      return modify_zones(request);
    case TOKEN_SPECVALUE:
      return modify_charge(request);
    case TOKEN_CONTROL:
      return modify_control(request);
    case TOKEN_SHIPPER:
      return modify_shipper(request);
    case TOKEN_HOLIDAY:
      return foundation::hol_store(*server.resources, kHolidayResource, request);
    case TOKEN_INDEX:
      return modify_switches(request);
    default:
      return kStatusUnsupported;
  }
}

}  // namespace dhl
