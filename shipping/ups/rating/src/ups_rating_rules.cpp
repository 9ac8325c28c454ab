/*
 * Holds the rules that decide which weight a package is billed at and which discounts and
 * hundredweight rates it may get. They depend only on the shipper and package records, and
 * ups_billable_weight is the one that changes its package. Weights are in thousandths of a pound.
 */
#include "ups/rating/ups_rating_rules.h"

#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_services.h"

namespace ups {

namespace {

constexpr int16_t kNoDimensions = 999;
constexpr int64_t kCubeLimit = 1728;
constexpr int32_t kOversizeWeight = 30000;

bool is_international(int16_t service) { return service >= 10 && service <= 14; }

}  // namespace

bool ups_cwt_eligible(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& package) {
  return ups_is_domestic_service(package.service) && ups_shipper_cwt(shipper) && package.service != 24 &&
         package.consignee_billing == 0 && package.pkg_type != kUpsPkgLetter && package.calltag == 0 &&
         package.haz == 0;
}

bool ups_is_groundsaver(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& package) {
  return package.service == 1 && package.paytype != kPayFreightCollect && package.tpb == 0 &&
         shipper.ground_saver != 0 && package.calltag == 0;
}

// Returns 0 when size does not count: a divisor of 999 or below 1, or a volume up to 1728. A
// volume of 4000 with divisor 194 gives 21 pounds, returned as 21000.
int32_t ups_dimensional_weight(const UpsPackageRecord& package, int16_t divisor) {
  if (divisor == kNoDimensions || divisor <= 0) return 0;
  int64_t cube = static_cast<int64_t>(package.length) * package.width * package.height;
  if (cube <= kCubeLimit) return 0;
  return static_cast<int32_t>((cube + divisor - 1) / divisor * 1000);
}

// Returns the larger of actual and dimensional weight, and sets dim_weight only if the dimensional
// one wins. Service 1 ignores dimensions.
int32_t ups_billable_weight(const foundation::UpsShipperRecord& shipper, UpsPackageRecord& package) {
  package.dim_weight = 0;
  const int16_t service = package.service;
  if (service == 1) return package.oversize != 0 ? kOversizeWeight : ups_round_up_pounds(package.weight);
  int16_t divisor = 0;
  if (is_international(service)) {
    if (package.oversize != 0) return kOversizeWeight;
    // The only result that is not rounded up to whole pounds.
    if (package.pkg_type == kUpsPkgLetter) return package.weight;
    divisor = shipper.dim_international == 0 ? 166 : shipper.dim_international;
  } else if (ups_is_domestic_service(service)) {
    divisor = shipper.dim_domestic == 0 ? 194 : shipper.dim_domestic;
  } else {
    return ups_round_up_pounds(package.weight);
  }
  int32_t actual = ups_round_up_pounds(package.weight);
  int32_t dimensional = ups_dimensional_weight(package, divisor);
  if (dimensional > actual) {
    package.dim_weight = 1;
    return dimensional;
  }
  return actual;
}

// The percentage is in hundredths, so 10000 means all of the amount: 900 at 500 gives 45. Amounts
// above 200000 are first rounded to whole hundreds, which makes the result coarser.
uint32_t ups_percent_of(uint32_t amount, uint32_t percent) {
  uint64_t a = amount;
  uint64_t p = percent;
  uint64_t result = a <= 200000 ? (a * p + 5000) / 10000 : ((a + 50) / 100 * p + 50) / 100;
  return result > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(result);
}

}  // namespace ups
