/*
 * Decides whether a package may be added and fills in what follows from its data. check_item runs
 * the steps in a fixed order and returns the first status that is not 0. The steps share an
 * ItemCheck: the first one loads the shipper that later ones consult, and routing sets the zone,
 * commitment and GroundSaver flag before arrival and tracking number are judged. The steps also
 * correct the record, such as its payment type, oversize flag and arrival day, so a refused record
 * may already be partly changed.
 */
#include "ups_item_checks.h"

#include <cctype>
#include <cstring>
#include <string>

#include "foundation/tables/commitment_table.h"
#include "foundation/base/date.h"
#include "foundation/tables/date_list.h"
#include "foundation/tm/tm_request_shipments.h"
#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_check_digits.h"
#include "ups/data/ups_package_items.h"
#include "ups/rating/ups_rating_rules.h"
#include "ups/rating/ups_services.h"
#include "ups/rating/ups_tracking_number.h"

namespace ups {

namespace {

constexpr int16_t kSunday = 1;
constexpr int16_t kSaturday = 7;
// Keeps the upper sixteen bits of a date, so that 0x12345678 becomes 0x12340000. Holiday lookups
// and day counting work on dates without the lower half.
constexpr uint32_t kDayMask = 0xFFFF0000u;
constexpr int16_t kUnitedStates = 998;

// A text of nothing but spaces counts as not given. Reading ends at the field's size, so no
// closing zero is needed.
bool given(const char* text, size_t size) {
  for (size_t i = 0; i < size && text[i] != 0; ++i)
    if (text[i] != ' ') return true;
  return false;
}
template <size_t N>
bool given(const char (&text)[N]) {
  return given(text, N);
}

// Not the opposite of ups_is_domestic_service: a code such as 9 is neither.
bool is_international(int16_t service) { return service >= 10 && service <= 14; }

int16_t day_of_week(foundation::DateLong date) {
  foundation::DateRec rec{};
  foundation::date_from_long(date, &rec);
  return rec.day_of_week;
}

bool holiday(const ItemCheck& check, foundation::DateLong date) {
  return foundation::hol_is_listed(*check.environment.routing.resources, check.environment.holiday_list,
                                   date & kDayMask) != 0;
}

template <typename T>
const T* child_of(ItemCheck& check, int16_t type) {
  // A child too short for T is treated as absent, so the caller never reads past its bytes. The
  // pointer refers to the child's own bytes and holds just as long as they do.
  TransactionItem* child = trn_child(*check.environment.file, check.item, type, false, nullptr);
  if (child == nullptr || child->bytes().size() < sizeof(T)) return nullptr;
  return reinterpret_cast<const T*>(child->bytes().data());
}

// Steps 3 and 4: the date, the shipper and who pays.
int16_t check_date_shipper_payment(ItemCheck& check) {
  UpsPackageRecord& p = check.package;
  if (p.ship_date == 0 || day_of_week(p.ship_date) == kSunday || holiday(check, p.ship_date)) return 151;
  size_t index = 0;
  int16_t status = foundation::shp_get_shipper(nullptr, p.shipper_id, 0, check.environment.shippers, &index);
  if (status != 0) return status;
  // Every later step relies on this copy of the shipper, so this step has to come first.
  std::memcpy(&check.shipper, check.environment.shippers->record(index),
              std::min<size_t>(check.environment.shippers->record_size, sizeof check.shipper));
  // A payment type of 0 means 1. Routing and the freight collect rules below see the corrected
  // value.
  if (p.paytype == 0) p.paytype = 1;
  if (p.paytype == kPayFreightCollect) {
    // Domestic freight collect becomes consignee billing, except when a PLD shipper has given the
    // receiver's account. The flag is part of the bundle grouping key and rules out hundredweight.
    if (ups_is_domestic_service(p.service) && (!ups_shipper_pld(check.shipper) || !given(p.rcpacct)))
      p.consignee_billing = 1;
  } else if (p.paytype != 1 && p.paytype != 6) {
    return 82;
  }
  return 0;
}

// Steps 5 and 6: the consignee a PLD shipper must give, and third-party billing.
int16_t check_consignee_and_billing(ItemCheck& check) {
  const UpsPackageRecord& p = check.package;
  const StandardAddressRecord& c = p.consignee;
  const bool pld = ups_shipper_pld(check.shipper);
  if (pld) {
    if (c.country_id == 0) return 227;
    if (!given(c.company)) return 145;
    if (!given(c.address1)) return 135;
    if (!given(c.city)) return 154;
    // State and postal code are demanded for these three countries alone; elsewhere the company,
    // street and city are enough.
    if (c.country_id == 224 || c.country_id == 264 || c.country_id == kUnitedStates) {
      if (!given(c.state)) return 155;
      if (!given(c.postal)) return 226;
    }
  }
  const UpsThirdPartyItem* billing = child_of<UpsThirdPartyItem>(check, kItemTypeThirdParty);
  // The flag and the billing child must agree: a child without the flag is refused with 277, the
  // flag without a child with 280.
  if (p.tpb == 0) return billing != nullptr ? 277 : 0;
  if (!pld && ups_is_domestic_service(p.service)) return 281;
  if (!ups_shipper_waybill(check.shipper)) return 283;
  if (billing == nullptr) return 280;
  StandardAddressRecord address{};
  std::memcpy(&address, billing->address, sizeof billing->address);
  if (!given(address.company)) return 278;
  if (address.country_id != kUnitedStates) return 279;
  if (!given(billing->account)) return 276;
  return 0;
}

// Step 9.
int16_t check_packaging(UpsPackageRecord& p) {
  auto offered = [&](std::initializer_list<int16_t> services) {
    for (int16_t s : services)
      if (s == p.service) return true;
    return false;
  };
  bool fits = false;
  switch (p.pkg_type) {
    case kUpsPkgCustomer: fits = true; break;
    case kUpsPkgPak: fits = offered({2, 3, 4, 11, 13, 24, 25}); break;
    case kUpsPkgBox: fits = offered({2, 3, 24}); break;
    case kUpsPkgTube: fits = offered({2, 3, 11, 13, 24}); break;
    case kUpsPkgLetter:
      fits = offered({2, 3, 4, 11, 13, 24, 25});
      // A letter is marked as a document even when its service turns out not to offer letters.
      p.document = 1;
      break;
    default: return 194;
  }
  return fits ? 0 : 158;
}

// Step 10.
int16_t check_dimensions(UpsPackageRecord& p) {
  if (p.length != 0 || p.width != 0 || p.height != 0) {
    // Dimensions are given all together or not at all, with length the longest and height the
    // shortest side.
    if (p.length == 0 || p.width == 0 || p.height == 0 || p.length < p.width || p.width < p.height) return 86;
    // Length plus the distance around: 40 x 20 x 10 gives 40 + 2 x 30 = 100, which is allowed (up
    // to 130) but oversize (above 84).
    const int32_t girth = p.length + 2 * (int32_t{p.width} + p.height);
    if (p.length > 108 || girth > 130) return 159;
    p.oversize = girth > 84 ? 1 : 0;
    if (ups_is_domestic_service(p.service) && p.length > 60 && p.addhand == 0) return 260;
  }
  // Oversize survives only for services 1 and 10, below 30 pounds and not for a letter. This also
  // runs without dimensions, so a flag that came in with the record is cleared under the same
  // rules.
  if (p.weight >= 30000 || p.pkg_type == kUpsPkgLetter || (p.service != 1 && p.service != 10)) p.oversize = 0;
  return 0;
}

// Step 11.
int16_t check_weight_and_hazards(ItemCheck& check) {
  const UpsPackageRecord& p = check.package;
  // Weights are in thousandths of a pound; a letter is the one packaging that may go without a
  // weight.
  if (p.weight == 0 && p.pkg_type != kUpsPkgLetter) return 44;
  if (p.haz != 0) {
    const int16_t level = check.shipper.hazardous;
    // Level 2 allows hazardous goods on every domestic service, level 1 on service 1 alone. Such
    // packages stop at 70 pounds instead of 150.
    const bool allowed = ups_is_domestic_service(p.service) && (level == 2 || (level == 1 && p.service == 1));
    if (!allowed) return 160;
    const UpsHazardousItem* hazardous = child_of<UpsHazardousItem>(check, kItemTypeHazardous);
    if (hazardous != nullptr && hazardous->cargo_only != 0) return 246;
    if (p.weight > 70000) return 44;
  }
  if (p.weight > 150000) return 44;
  return 0;
}

// Step 12: the arrival day counted over the days the carrier delivers.
int16_t set_arrival(ItemCheck& check) {
  UpsPackageRecord& p = check.package;
  // Needs the commitment that routing stored. Without a number of days there is no arrival day,
  // and 0 makes the reply leave it out.
  const int16_t days = foundation::cmt_class_and_time(p.commitment, nullptr);
  if (days <= 0) {
    p.arrive = 0;
    return 0;
  }
  foundation::DateLong day = p.ship_date & kDayMask;
  // The day moves on before it is tested, so the ship date itself never counts. Two days from a
  // Thursday without holidays: Friday is the first, Saturday and Sunday are passed over, Monday is
  // the second. With Saturday delivery, Saturday would be the second.
  for (int counted = 0; counted < days;) {
    day = foundation::date_add_days(day, 1);
    if (day == 0) return 151;
    const int16_t weekday = day_of_week(day);
    if (weekday == kSunday || holiday(check, day) || (weekday == kSaturday && p.satdel == 0)) continue;
    ++counted;
  }
  // Saturday delivery is refused when the count ends on another day, as with one day from a
  // Wednesday.
  if (p.satdel != 0 && day_of_week(day) != kSaturday) return kStatusSaturdayNotServed;
  p.arrive = day;
  return 0;
}

// Steps 13 to 17.
int16_t check_services(ItemCheck& check) {
  const UpsPackageRecord& p = check.package;
  const bool domestic = ups_is_domestic_service(p.service);
  if (p.satdel != 0 && p.service != 2 && p.service != 11 && p.service != 24) return 37;
  if (p.cod_amount != 0) {
    if (!domestic) return 21;
    if (p.cod_type == 0) return 189;
    if (ups_shipper_pld(check.shipper) && !given(p.cod_num)) return 387;
  } else if (p.cod_type != 0 || p.cod_alt != 0 || given(p.cod_num) || given(p.cod_inst)) {
    return 188;
  }
  if (p.aod != 0) {
    if (!domestic) return 172;
    if (given(p.aod_num) && p.aod_alt == 0) {
      const std::string number(p.aod_num, strnlen(p.aod_num, sizeof p.aod_num));
      // The form is D, nine characters and a check digit over them, as in D1234567895. The number
      // is not tested when aod_alt is set.
      if (number.size() != 11 || number[0] != 'D' || number[10] != ups_check_digit10(number)) return 191;
    }
  } else if (p.aod_sig != 0 || p.aod_alt != 0 || given(p.aod_num)) {
    return 190;
  }
  if (check.manifest && !given(p.invoice)) return 161;
  const bool second_calltag = false;  // no token sets it
  if ((p.calltag != 0 && second_calltag) || ((p.calltag != 0 || second_calltag) && p.service != 1)) return 156;
  if (p.declared_value > 50000) return 152;
  return 0;
}

// Step 19.
int16_t check_call_tag(ItemCheck& check) {
  const UpsPackageRecord& p = check.package;
  if (p.calltag != 0) {
    if (p.cod_amount != 0 || p.aod != 0 || p.haz != 0) return 156;
    if (ups_shipper_pld(check.shipper) && (!given(p.calltag_num) || !given(p.consignee.address1))) return 156;
  }
  // Freight collect goes with neither a call tag nor a COD.
  if (p.paytype == kPayFreightCollect) {
    if (p.calltag != 0) return 254;
    if (p.cod_amount != 0) return 6;
  }
  return 0;
}

// Step 20.
int16_t check_acceptance_and_exports(ItemCheck& check) {
  const UpsPackageRecord& p = check.package;
  const bool domestic = ups_is_domestic_service(p.service);
  const bool pld = ups_shipper_pld(check.shipper);
  // A service that is not domestic needs payment type 6, the waybill option, or a PLD shipper with
  // the POA option.
  if (!(p.paytype == 6 || domestic || ups_shipper_waybill(check.shipper) || (pld && ups_shipper_poa(check.shipper))))
    return 282;
  if (given(p.cbid)) {
    if (!domestic) return 284;
    if (p.paytype != kPayFreightCollect) return 253;
    const std::string number(p.cbid, strnlen(p.cbid, sizeof p.cbid));
    if (number.size() != 11 || number[0] != 'C' || number[10] != ups_check_digit10(number)) return 252;
  }
  // The export papers concern services 10 to 14 of PLD shippers; everything else is accepted at
  // this point.
  if (!is_international(p.service) || !pld) return 0;
  const ExportDetailData* details = nullptr;
  if (TransactionItem* child = trn_child(*check.environment.file, check.item, kItemTypeExportDetail, false, nullptr);
      child != nullptr && child->bytes().size() >= sizeof(ItemHeader) + sizeof(ExportDetailData))
    details = reinterpret_cast<const ExportDetailData*>(child->bytes().data() + sizeof(ItemHeader));
  if (details == nullptr) return 275;
  if (!given(details->package_description)) return 386;
  // Passing the last line to trn_child asks for the one after it, and null ends the walk. The
  // first incomplete line decides the status.
  for (TransactionItem* line = trn_child(*check.environment.file, check.item, kItemTypeCommodityLine, false, nullptr);
       line != nullptr; line = trn_child(*check.environment.file, check.item, kItemTypeCommodityLine, false, line)) {
    if (line->bytes().size() < sizeof(ItemHeader) + sizeof(CommodityLineData)) return 377;
    CommodityLineData data;
    std::memcpy(&data, line->bytes().data() + sizeof(ItemHeader), sizeof data);
    if (!given(data.description)) return 377;
    if (data.country_of_manufacture == 0) return 380;
    if (data.quantity == 0) return 381;
    if (data.unit_value == 0) return 382;
    if (!given(data.unit_of_measure)) return 385;
  }
  return 0;
}

}  // namespace

int16_t check_item(ItemCheck& check) {
  UpsPackageRecord& p = check.package;
  if (int16_t status = check_date_shipper_payment(check)) return status;
  if (int16_t status = check_consignee_and_billing(check)) return status;
  if (day_of_week(p.ship_date) == kSaturday) {
    if (p.service != 2 && p.service != 3 && p.service != 4 && p.service != 24 && p.service != 25) return 37;
    // Set here and not by the client's choice alone: shipping on a Saturday implies Saturday
    // pickup, which also keeps these packages out of bundles without it.
    p.satpu = 1;
  }
  RouteRequest route;
  route.shipper = &check.shipper;
  route.consignee = &p.consignee;
  route.service = p.service;
  route.pkg_type = p.pkg_type;
  route.paytype = p.paytype;
  route.tpb = p.tpb != 0;
  route.calltag = p.calltag != 0;
  route.satdel = p.satdel != 0;
  RouteAnswer answer;
  if (int16_t status = ups_route_package(check.environment.routing, route, &answer)) return status;
  std::memset(p.zone, 0, sizeof p.zone);
  // One byte stays free, so a zone name that is too long is cut and still ends in a zero.
  std::memcpy(p.zone, answer.zone.data(), std::min(answer.zone.size(), sizeof p.zone - 1));
  p.commitment = answer.commitment;
  p.groundsaver = answer.groundsaver ? 1 : 0;
  p.routing_class = answer.same_state ? 1 : 0;
  if (int16_t status = check_packaging(p)) return status;
  if (int16_t status = check_dimensions(p)) return status;
  if (int16_t status = check_weight_and_hazards(check)) return status;
  if (int16_t status = set_arrival(check)) return status;
  if (int16_t status = check_services(check)) return status;
  // An empty number passes, since ups_add_item_in may make one afterwards. The check needs the
  // GroundSaver answer of the routing above.
  if (p.tracknbr[0] != 0) {
    if (int16_t status = ups_check_tracking_number(check.shipper, p, p.groundsaver != 0)) return status;
  }
  if (int16_t status = check_call_tag(check)) return status;
  return check_acceptance_and_exports(check);
}

}  // namespace ups
