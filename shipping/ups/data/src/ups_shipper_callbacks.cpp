// What the shipper loader asks of the UPS record: making, deleting and validating shippers.
#include <cstdio>
#include <vector>

#include "foundation/base/blank_text.h"
#include "foundation/base/postal_phone.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"

namespace ups {
namespace {

constexpr int16_t kInvalidAccount = 1;
constexpr int16_t kInvalidTracking = 120;
constexpr int16_t kInvalidHazardPhone = 175;
constexpr int16_t kInvalidGroundSaver = 351;
constexpr int16_t kPldIncomplete = 326;
// The largest number of seven digits. A last serial equal to it passes ups_check_shipper, and
// 10000000 does not.
constexpr uint32_t kLastSerial = 9999999;

// Ten characters, the third a blank.
bool account_form(const char (&field)[11]) {
  std::string text = field_text(field);
  return text.size() == 10 && text[2] == ' ';
}

// Formats a scratch copy, because the formatter takes a writable buffer and the shipper's own text
// must stay as it was entered.
bool phone_form(const char (&field)[21]) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%s", field_text(field).c_str());
  return foundation::txt_format_phone(text, 1, sizeof text) == 1;
}

}  // namespace

// Builds the shipper's own hundredweight table from the loaded services and stores it under a free
// resource id. The record gets the id only after the write succeeds, so a failure leaves it
// unchanged. When no service has a class, the stored table is empty.
int16_t ups_new_shipper(foundation::UpsShipperRecord& record) {
  UpsServer& server = ups_server();
  std::vector<uint8_t> bytes;
  for (const foundation::ServiceEntry& entry : server.services.entries) {
    auto row = cwt_row_of(entry);
    if (!row) continue;
    const auto* raw = reinterpret_cast<const uint8_t*>(&*row);
    // Rows are packed one after another at 6 bytes each, so three services with a class give 18
    // bytes.
    bytes.insert(bytes.end(), raw, raw + sizeof(CwtRow));
  }
  auto id = foundation::res_next_free_id(*server.resources, kUpsFirstShipperResource);
  if (!id || !server.resources->write(*id, bytes)) return kStatusUnknownError;
  record.cwt_table = *id;
  return 0;
}

// Removes the two resources the record names by id. An id of 0 means there is no such table, and
// cwt_table is zeroed so that the record no longer names the removed one.
void ups_delete_shipper(foundation::UpsShipperRecord& record) {
  foundation::ResourceAccess& resources = *ups_server().resources;
  if (record.cwt_table != 0) resources.remove(record.cwt_table);
  record.cwt_table = 0;
  if (record.chart_table != 0) {
    int16_t table = record.chart_table;  // the record is packed: no pointer into it
    (void)ups_delete_charts(resources, &table, "");  // best effort: the shipper goes either way
    record.chart_table = table;
  }
}

// The first rule that fails decides the status, so the order matters when several settings are
// wrong. Settings behind a switch are tested only while that switch is on.
int16_t ups_check_shipper(const foundation::UpsShipperRecord& record) {
  if (!account_form(record.account)) return kInvalidAccount;
  // Equal first and last serials pass, as do 1 and 9999999; 500 with 499 fails.
  if (record.auto_tracking != 0 &&
      (record.first_serial == 0 || record.last_serial > kLastSerial || record.last_serial < record.first_serial))
    return kInvalidTracking;
  if (record.hazardous != 0 && !phone_form(record.hazardous_phone)) return kInvalidHazardPhone;
  if ((record.options & kCwtBit) != 0 && !account_form(record.cwt_account)) return kInvalidAccount;
  if (record.ground_saver != 0 && (record.ground_saver_discount < 1 || record.ground_saver_discount > 9999))
    return kInvalidGroundSaver;
  if ((record.zone_structure & kPldBit) != 0 &&
      (foundation::txt_is_blank_n(record.pld_mailbox, sizeof record.pld_mailbox) != 0 || record.pld_book1 == 0 ||
       record.pld_book2 == 0))
    return kPldIncomplete;
  foundation::Origin* origin = nullptr;
  // Only the lookup's status counts here; the origin it finds is not used.
  return foundation::shp_find_origin(&ups_server().origins, record.origin, &origin);
}

}  // namespace ups
