// ENUM: lists of the server's tables, its fixed lists and the shippers with their UPS fields.
#include <vector>

#include "foundation/tables/date_list.h"
#include "foundation/tables/fmt_host.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

using foundation::tok_add_boolean;
using foundation::tok_add_long;
using foundation::tok_add_short;
using foundation::tok_add_string;

constexpr int16_t kInvalidCommand = 3;
constexpr int16_t kInvalidService = 38;
constexpr int16_t kUpsVersion = 6;

// Index i names the zone whose flag is kZoneBits[i], so both arrays must keep one order: entry 6
// here goes with bit 0x0080.
const char* const kZoneNames[8] = {
    "Next Day Air Letter", "Next Day Air Package", "Next Day Air Saver Letter", "Next Day Air Saver Package",
    "2nd Day Air Letter",  "2nd Day Air Package",  "2nd Day Air A.M. Letter",   "2nd Day Air A.M. Package",
};

struct PackageType {
  const char* name;
  int16_t id;
  const char* symbol;
};
constexpr PackageType kPackageTypes[] = {
    {"Customer Packaging", 1, "CUSTOM"}, {"Carrier PAK", 100, "PAK"},         {"Carrier Box", 101, "BOX"},
    {"Carrier Tube", 102, "TUBE"},       {"Carrier Letter", 103, "LETTER"},
};

// The special services offered with a service, in the order clients show them.
const std::vector<int16_t>* special_services(int16_t service) {
  // The lists are static, so the pointers returned stay valid after the call. This one and
  // next_day differ only in their last id, 9 against 2.
  static const std::vector<int16_t> ground{1, 4, 6, 16, 7, 3, 5, 9};
  static const std::vector<int16_t> next_day{1, 4, 6, 16, 7, 3, 5, 2};
  static const std::vector<int16_t> air{1, 4, 6, 16, 7, 3, 5};
  static const std::vector<int16_t> world{4, 7, 3};
  static const std::vector<int16_t> world_with_saturday{4, 7, 3, 2};
  switch (service) {
    case 1:
      return &ground;
    case 2:
    case 24:
      return &next_day;
    case 3:
    case 4:
    case 8:
    case 25:
      return &air;
    case 10:
    case 12:
    case 14:
      return &world;
    case 11:
    case 13:
      return &world_with_saturday;
    default:
      // enum_special turns this null into kInvalidService.
      return nullptr;
  }
}

// Lists the chart entries of the shipper named in the request, as pairs of name and key.
int16_t enum_rates(TokenList* request, TokenList* reply) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0)
    return status;
  // The row is copied out as a UpsShipperRecord next, so the table's row size must match that type
  // first.
  if (!is_ups_table(server.shippers)) return kStatusUnknownError;
  const foundation::UpsShipperRecord record = ups_record_at(server.shippers, index);
  // A shipper without charts is no error: the reply gets no entries and the status is 0.
  if (record.chart_table == 0) return 0;
  auto entries = ups_read_chart_table(*server.resources, record.chart_table);
  if (!entries) return kStatusUnknownError;
  for (const UpsChartEntry& entry : *entries) {
    tok_add_string(reply, tok::kName, field_text(entry.name).c_str());
    // The key goes out as kId, the token delete_rates reads its keys from.
    tok_add_string(reply, tok::kId, ups_chart_entry_key(entry).c_str());
  }
  return 0;
}

// Reads the control record from its resource on each request, not from the shipper row. The four
// tokens are the ones modify_control takes back.
int16_t enum_control(TokenList* request, TokenList* reply) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0)
    return status;
  if (!is_ups_table(server.shippers)) return kStatusUnknownError;
  auto control = read_control(*server.resources, ups_record_at(server.shippers, index));
  if (!control) return kStatusUnknownError;
  // The reply carries signed values, so a serial above 2147483647 goes out negative; the cast back
  // to unsigned in modify_control restores it.
  tok_add_long(reply, tok::kTrackNbr, 0, static_cast<int32_t>(control->last_serial));
  tok_add_long(reply, tok::kCount, 0, static_cast<int32_t>(control->pld_pages));
  tok_add_long(reply, tok::kPkupNbr, 0, static_cast<int32_t>(control->pld_book));
  tok_add_short(reply, tok::kSysNbr, 0, control->pld_page);
  return 0;
}

int16_t enum_special(TokenList* request, TokenList* reply) {
  int16_t service = 0;
  // A request without a service token ends the same way as one with an unlisted service: ids is
  // null and the request is refused.
  const std::vector<int16_t>* ids = tok::get_short(request, tok::kService, 0, &service) ? special_services(service)
                                                                                          : nullptr;
  if (ids == nullptr) return kInvalidService;
  for (int16_t id : *ids) tok_add_short(reply, tok::kId, 0, id);
  return 0;
}

}  // namespace

// Adds one shipper's UPS settings to the reply. Several tokens appear more than once, and
// apply_values tells them apart by occurrence, so the order of the repeated ones must not change.
void ups_enum_shipper_fields(TokenList* reply, const foundation::UpsShipperRecord& record) {
  tok_add_short(reply, tok::kOrigin, 0, record.origin);
  tok_add_string(reply, tok::kAccount, field_text(record.account).c_str());
  tok_add_string(reply, tok::kCwtAccount, field_text(record.cwt_account).c_str());
  tok_add_long(reply, tok::kFirstTrk, 0, static_cast<int32_t>(record.first_serial));
  tok_add_long(reply, tok::kLastTrk, 0, static_cast<int32_t>(record.last_serial));
  tok_add_boolean(reply, tok::kAutoTrk, record.auto_tracking != 0);
  tok_add_boolean(reply, tok::kCwt, (record.options & kCwtBit) != 0);
  tok_add_boolean(reply, tok::kWaybill, (record.options & kWaybillBit) != 0);
  tok_add_boolean(reply, tok::kGndSaver, record.ground_saver != 0);
  // The second kGndSaver token, after the flag. apply_values reads the flag as occurrence 0 and
  // the discount as occurrence 1, with the same 4 as its last argument.
  tok_add_long(reply, tok::kGndSaver, 4, record.ground_saver_discount);
  tok_add_boolean(reply, tok::kDiscount, record.discounted_manifest != 0);
  tok_add_short(reply, tok::kHaz, 0, record.hazardous);
  tok_add_string(reply, tok::kHazPhone, field_text(record.hazardous_phone).c_str());
  tok_add_string(reply, tok::kFid, field_text(record.employer_id).c_str());
  tok_add_string(reply, tok::kCas, field_text(record.authorization).c_str());
  tok_add_short(reply, tok::kRateDim, 0, record.dim_domestic);
  // Domestic is occurrence 0 of kRateDim and international is occurrence 1.
  tok_add_short(reply, tok::kRateDim, 0, record.dim_international);
  // Gives the number of zone pairs that follow, so it must agree with the loop's bound.
  tok_add_short(reply, tok::kCount, 0, 8);
  for (int i = 0; i < 8; ++i) {
    // Occurrence i of kZone is bit kZoneBits[i]. A zone_structure of 0x0081 therefore sends true
    // for i = 0 and i = 6 and false for the other six.
    tok_add_boolean(reply, tok::kZone, (record.zone_structure & kZoneBits[i]) != 0);
    tok_add_string(reply, tok::kData, kZoneNames[i]);
  }
  tok_add_boolean(reply, tok::kEdi, (record.zone_structure & kPldBit) != 0);
  tok_add_boolean(reply, tok::kFileName, (record.zone_structure & kPowerOfAttorneyBit) != 0);
  tok_add_string(reply, tok::kUser, field_text(record.pld_mailbox).c_str());
  tok_add_long(reply, tok::kPkupNbr, 0, record.pld_book1);
  // The second kPkupNbr token is pld_book2, which is read back as occurrence 1.
  tok_add_long(reply, tok::kPkupNbr, 0, record.pld_book2);
}

// Picks the list by the request's object. Fixed lists are written here; the others come from the
// helpers above or from the shared table code, whose status is passed on unchanged.
int16_t ups_enum_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  switch (tok::object_of(request)) {
    case tok::kRate:
      return enum_rates(request, reply);
    case tok::kOrigin:
      return foundation::shp_enum_origins(&server.origins, reply);
    case tok::kService:
      return foundation::shp_enum_services(request, reply, &server.services, &server.origins, &server.shippers,
                                           nullptr);
    case tok::kStock:
      return foundation::fmt_enum_stocks(reply);
    case tok::kFormat:
      return foundation::fmt_enum_formats(request, reply);
    case tok::kDocument:
      return foundation::fmt_enum_documents(reply);
    case tok::kHoliday:
      // The next call dereferences the resource pointer, so it must be set.
      if (!server.resources) return kStatusUnknownError;
      return foundation::hol_enum(*server.resources, kUpsHolidayResource, reply);
    case tok::kIndex:
      return foundation::swt_enum(&server.switches, reply);
    case tok::kPkgType:
      for (const PackageType& type : kPackageTypes) {
        tok_add_string(reply, tok::kName, type.name);
        tok_add_short(reply, tok::kId, 0, type.id);
        tok_add_string(reply, tok::kSymbol, type.symbol);
      }
      return 0;
    case tok::kVersion:
      tok_add_short(reply, tok::kId, 0, kUpsVersion);
      return 0;
    case tok::kCarrier:
      tok_add_string(reply, tok::kName, "United Parcel Service");
      tok_add_string(reply, tok::kSymbol, "UPS");
      return 0;
    case tok::kControl:
      return enum_control(request, reply);
    case tok::kShipper:
      // A table with no rows passes whatever its row size, because the callback then has no row to
      // copy. With rows present, a size other than the UPS one would make the copy below read the
      // wrong bytes.
      if (!is_ups_table(server.shippers) && server.shippers.count() != 0) return kStatusUnknownError;
      return foundation::shp_enum_shippers(reply, &server.shippers, [](TokenList* list, const uint8_t* bytes) {
        foundation::UpsShipperRecord record;
        // The row arrives as plain bytes, so it is copied into a record instead of being read
        // through a cast pointer.
        std::memcpy(&record, bytes, sizeof record);
        ups_enum_shipper_fields(list, record);
      });
    case tok::kSpecial:
      return enum_special(request, reply);
    default:
      return kInvalidCommand;
  }
}

}  // namespace ups
