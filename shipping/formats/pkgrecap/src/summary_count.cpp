// The counting rules of the summary manifest, in the order they apply to a package.
#include "pkgrecap/summary_document.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/ups_services.h"

namespace pkgrecap {
namespace {

// Decides which rows of the summary and driver tables one package adds to. The first rule that
// fits wins: waybill, consignee billing, freight collect, third party, and otherwise a service
// line with its accessorials. A package under a billing option therefore never reaches a service
// line, yet it still goes on to the driver count, which only the waybill rule skips.
constexpr uint16_t kWaybillShipper = 0x0002;  // shipper byte 308 bit 1
constexpr int16_t kFreightCollect = 2;

// The service line's code, or 0 for a service without one.
int16_t service_code(const UpsPackageRecord& package) {
  // Where a service has a hundredweight line, this flag is tested before letter or residential:
  // service 1 with it set gives 8500 even for a residential address.
  const bool cwt = package.cwt_member != 0;
  const bool letter = package.pkg_type == kUpsPkgLetter;
  switch (package.service) {
    case 1: return cwt ? 8500 : ups_package_residential(package) ? 1500 : 1000;
    case 2: return cwt ? 8510 : letter ? 2500 : 2000;
    case 3: return cwt ? 8600 : letter ? 2700 : 2600;
    case 4: return cwt ? 8520 : letter ? 3500 : 3000;
    case 8: return cwt ? 8530 : 1800;
    case 10: return 4000;
    case 11:
    case 13: return letter ? 6000 : 5500;
    case 12:
    case 14: return 7000;
    case 24: return letter ? 2900 : 2800;
    case 25: return cwt ? 8525 : letter ? 3700 : 3600;
    default: return 0;
  }
}

// The tests are independent, so one package can add to several lines.
void count_accessorials(SummaryTable& table, const UpsPackageRecord& package) {
  if (package.addhand != 0) table.add(9020, 1, package.addhand_charge);
  if (package.cod_amount != 0) table.add(9100, 1, package.cod_charge);
  // Counts units, not packages: 10 units charged 350 add 10 to the count and 350 once to the
  // amount.
  if (package.declared_units != 0) table.add(9200, package.declared_units, package.declared_charge);
  if (package.aod != 0) table.add(9210, 1, package.aod_charge);
  if (package.satdel != 0) table.add(9220, 1, package.satdel_charge);
  if (package.satpu != 0) table.add(9230, 1, package.satpu_charge);
  if (package.haz != 0) table.add(9240, 1, package.haz_charge);
  if (package.dest_charge != 0) table.add(9310, 1, package.dest_charge);
  if (package.calltag != 0 || (package.reserved_452[0] | package.reserved_452[1]) != 0)
    table.add(9600, 1, package.calltag_charge);
}

void count_driver(SummaryTable& driver, const UpsPackageRecord& package) {
  const bool letter = package.pkg_type == kUpsPkgLetter;
  switch (package.service) {
    case 2:
    case 3:
    case 24: driver.add(letter ? 2500 : 2000, 1, package.base_charge); break;
    case 4:
    case 25: driver.add(letter ? 3500 : 3000, 1, package.base_charge); break;
    default: break;
  }
}

}  // namespace

void summary_count(SummaryDocument& document, const UpsPackageRecord& package) {
  SummaryTable& summary = document.summary;
  // The return keeps the package off all other lines, so its COD, for instance, is not listed. The
  // summary takes the total, the driver row the base charge.
  if (!ups::ups_is_domestic_service(package.service) && (document.shipper.options & kWaybillShipper) != 0) {
    summary.add(-1, 1, package.total);
    document.driver.add(-1, 1, package.base_charge);
    return;
  }
  if (package.consignee_billing != 0) {
    // Counted with amount 0, and the printed line leaves the amount column out. Declared value
    // units are the one accessorial still added for such a package.
    summary.add(9940, 1, 0);
    if (package.declared_units != 0) summary.add(9200, package.declared_units, package.declared_charge);
  } else if (package.paytype == kFreightCollect) {
    // Takes the total because this branch adds no accessorial lines of its own.
    summary.add(9910, 1, package.total);
  } else if (package.tpb != 0) {
    summary.add(9930, 1, package.total);
  } else {
    if (int16_t code = service_code(package); code != 0) summary.add(code, 1, package.base_charge);
    count_accessorials(summary, package);
  }
  count_driver(document.driver, package);
}

}  // namespace pkgrecap
