// MODIFY SHIPPER: the UPS settings of a shipper, each token present changing its field. A text
// longer than its field, a change of the waybill or PLD setting with shipments still open, or a
// shipper that would not validate refuses the whole request and nothing is saved.
#include <string>

#include "foundation/tm/tm_file.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"
#include "ups_shipper_handlers.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

constexpr int16_t kInvalidAccount = 1;
constexpr int16_t kWriteFailure = 50;
constexpr int16_t kInvalidLength = 111;
constexpr int16_t kInvalidPhone = 131;
constexpr int16_t kInvalidEmployerId = 273;
constexpr int16_t kInvalidAuthorization = 274;
constexpr int16_t kCloseOutBeforeEdi = 307;
constexpr int16_t kCloseOutBeforeWaybill = 308;

// A text token into its field: 0, or refused when it is longer than the field holds.
template <size_t N>
int16_t take_text(TokenList* request, int16_t id, char (&field)[N], int16_t refusal) {
  // An absent token is not an error and leaves the field alone. A text must leave room for the
  // NUL, so the 11-byte account takes at most 10 characters; an empty text clears the field.
  std::string text;
  if (!tok::get_text(request, id, 0, &text)) return 0;
  return put_field(field, text) ? 0 : refusal;
}

// The word with the bit set or cleared by a flag token, or unchanged without one.
uint16_t take_flag(TokenList* request, int16_t id, uint32_t occurrence, uint16_t bit, uint16_t word) {
  // Other bits of the word are kept: with word 0x0003 and bit 0x0002, an off flag gives 0x0001.
  bool on = false;
  if (!tok::get_flag(request, id, occurrence, &on)) return word;
  return static_cast<uint16_t>(on ? word | bit : word & ~bit);
}

// 1 or 0 from a flag token, or the value unchanged without one.
int16_t take_switch(TokenList* request, int16_t id, uint32_t occurrence, int16_t value) {
  // A stored value other than 0 or 1 survives when no token is sent.
  bool on = false;
  if (!tok::get_flag(request, id, occurrence, &on)) return value;
  return on ? 1 : 0;
}

// Each text is tried in list order, even after one is refused, and the first refusal is returned.
// Some fields may have changed by then, so the caller must pass a copy of the row that it can
// throw away.
int16_t apply_texts(TokenList* request, foundation::UpsShipperRecord& record) {
  const int16_t statuses[] = {
      take_text(request, tok::kAccount, record.account, kInvalidAccount),
      take_text(request, tok::kCwtAccount, record.cwt_account, kInvalidAccount),
      take_text(request, tok::kHazPhone, record.hazardous_phone, kInvalidPhone),
      take_text(request, tok::kFid, record.employer_id, kInvalidEmployerId),
      take_text(request, tok::kCas, record.authorization, kInvalidAuthorization),
      take_text(request, tok::kUser, record.pld_mailbox, kInvalidLength),
  };
  for (int16_t status : statuses)
    if (status != 0) return status;
  return 0;
}

// Takes the numbers and flags as they come, without range tests; ups_check_shipper judges the
// finished record afterwards. Occurrence numbers match the order in which ups_enum_shipper_fields
// sends the repeated tokens.
void apply_values(TokenList* request, foundation::UpsShipperRecord& record) {
  int16_t value16 = 0;
  int32_t value32 = 0;
  if (tok::get_short(request, tok::kOrigin, 0, &value16)) record.origin = value16;
  if (tok::get_long(request, tok::kFirstTrk, 0, &value32)) record.first_serial = static_cast<uint32_t>(value32);
  if (tok::get_long(request, tok::kLastTrk, 0, &value32)) record.last_serial = static_cast<uint32_t>(value32);
  record.auto_tracking = take_switch(request, tok::kAutoTrk, 0, record.auto_tracking);
  record.options = take_flag(request, tok::kCwt, 0, kCwtBit, record.options);
  // Starts from the options the line above has just stored, so both flags can change in one
  // request.
  record.options = take_flag(request, tok::kWaybill, 0, kWaybillBit, record.options);
  record.ground_saver = take_switch(request, tok::kGndSaver, 0, record.ground_saver);
  // Occurrence 1, because occurrence 0 of the same token is the on or off flag.
  if (tok::get_long(request, tok::kGndSaver, 1, &value32, 4)) record.ground_saver_discount = value32;
  record.discounted_manifest = take_switch(request, tok::kDiscount, 0, record.discounted_manifest);
  if (tok::get_short(request, tok::kHaz, 0, &value16)) record.hazardous = value16;
  if (tok::get_short(request, tok::kRateDim, 0, &value16)) record.dim_domestic = value16;
  if (tok::get_short(request, tok::kRateDim, 1, &value16)) record.dim_international = value16;
  uint16_t zones = record.zone_structure;
  // zones is passed from call to call, gathering the changes. From 0x0001, occurrence 0 off and
  // occurrence 6 on give 0x0080.
  for (uint32_t i = 0; i < 8; ++i) zones = take_flag(request, tok::kZone, i, kZoneBits[i], zones);
  zones = take_flag(request, tok::kEdi, 0, kPldBit, zones);
  record.zone_structure = take_flag(request, tok::kFileName, 0, kPowerOfAttorneyBit, zones);
  if (tok::get_long(request, tok::kPkupNbr, 0, &value32)) record.pld_book1 = value32;
  if (tok::get_long(request, tok::kPkupNbr, 1, &value32)) record.pld_book2 = value32;
}

// Having no transactions, or a file that is not open, counts as no open shipments. The emptiness
// test comes last because it is asked only of an open file.
bool shipments_open() {
  TrnFilePlace place = ups_file_place();
  return place.transactions != nullptr && place.transactions->is_open() && trn_is_empty(*place.transactions) == 0;
}

}  // namespace

// Works on two copies of the row: before for comparing and undoing, after for the changes. The
// table is not touched until all checks have passed, so an early return needs no undo.
int16_t ups_modify_shipper(TokenList* request) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0)
    return status;
  if (!is_ups_table(server.shippers)) return kStatusUnknownError;
  const foundation::UpsShipperRecord before = ups_record_at(server.shippers, index);
  foundation::UpsShipperRecord after = before;
  if (int16_t status = apply_texts(request, after); status != 0) return status;
  apply_values(request, after);
  // The exclusive or leaves only bits that differ, so sending the current setting again is allowed
  // with shipments open. Options 0x0003 changed to 0x0001 give 0x0002, the waybill bit, and the
  // request is then refused if shipments are open.
  if (((before.options ^ after.options) & kWaybillBit) != 0 && shipments_open()) return kCloseOutBeforeWaybill;
  if (((before.zone_structure ^ after.zone_structure) & kPldBit) != 0 && shipments_open()) return kCloseOutBeforeEdi;
  // The same check the loader uses, run on the combined result, so a request is also refused for a
  // bad setting it did not send itself.
  if (int16_t status = ups_check_shipper(after); status != 0) return status;

  after.head.configured = 1;
  ups_set_record(server.shippers, index, after);
  // Loaded into a separate table, so a failed load leaves the table in use with its rows.
  foundation::ShipperTable reloaded;
  if (!foundation::shp_save_table(*server.resources, server.shippers) ||
      !foundation::shp_load_table(*server.resources, server.shippers.resource_id, &reloaded)) {
    // Puts the old row back, so that the table in memory does not keep changes the client is told
    // have failed.
    ups_set_record(server.shippers, index, before);
    return kWriteFailure;
  }
  // shp_load_table is given only the resource id, while this offset came from the plan in
  // ups_load_shippers. It must be carried over before the old table is replaced.
  reloaded.origin_offset = server.shippers.origin_offset;
  server.shippers = std::move(reloaded);
  return 0;
}

}  // namespace ups
