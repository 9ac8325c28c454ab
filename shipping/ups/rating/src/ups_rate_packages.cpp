/*
 * Rates bundles in one of two ways, chosen by the shipper's waybill option. Without it each
 * package is priced alone and stores its own shares. With it the bundle is priced as one shipment:
 * the charges go on the first package, and every package gets a prorated share in its stored
 * fields. Both ways clear earlier charges first, and both charge only for declared value, Saturday
 * delivery and destination on top of the base. The verb is ignored, so the stored shares are
 * written on every successful rating.
 */
#include <algorithm>
#include <string>

#include "foundation/base/rate_prorate.h"
#include "foundation/tm/tm_request_bundles.h"
#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_charges.h"
#include "ups/rating/ups_rating.h"
#include "ups/rating/ups_rating_rules.h"
#include "ups/charts/zone_lookup.h"
#include "ups_package_rating.h"

namespace ups {

namespace {

// Number of the zone chart that holds the destination answers; it is looked up like a zone, but
// returns a letter.
constexpr int16_t kDestinationChart = 10;
constexpr int32_t kOversizeWeight = 30000;
constexpr int32_t kStandardMinimumAverage = 15000;

// Whether the consignee's destination answers 'Y' in the destination-charge chart.
bool destination_charged(UpsRatingContext& context, const UpsPackageRecord& p) {
  std::string answer;
  ZoneDestination destination =
      zone_destination_of(*reinterpret_cast<const AddressRecord*>(&p.consignee));
  // A failed lookup counts as no destination charge and does not stop the rating.
  if (ups_zone_lookup(*context.resources, kDestinationChart, destination, context.name_address, &answer) != 0)
    return false;
  return !answer.empty() && answer[0] == 'Y';
}

// Charges per started pound with a minimum. At 12300 the weight is 13 pounds; with 20 per pound
// that is 260, so a minimum of 500 would win.
int64_t destination_charge(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                           const UpsPackageRecord& p, int32_t billable) {
  if (!destination_charged(context, p)) return 0;
  int64_t pounds = (int64_t{billable} + 999) / 1000;
  int64_t charge = pounds * ups_additional_charge(*context.resources, shipper, kChargeDestinationPound, p.service);
  return std::max<int64_t>(charge, ups_additional_charge(*context.resources, shipper, kChargeDestinationMinimum, p.service));
}

// Zeroes every charge, including those this code does not set later, such as COD and call tag.
// Otherwise a record rated before would carry old amounts into its accessorial sum. Weights, flags
// and stored shares are left to the callers.
void clear_charges(UpsPackageRecord& p) {
  p.cod_charge = p.declared_charge = p.aod_charge = p.calltag_charge = p.satdel_charge = 0;
  p.satpu_charge = p.addhand_charge = p.haz_charge = p.dest_charge = 0;
  p.declared_units = 0;
  p.base_charge = p.accessorial_charges = p.discount = p.total = 0;
}

// The order matters: the billable weight feeds the destination charge, that feeds the accessorial
// sum, and the sum is passed on to pricing. If pricing fails, the base, discount and total remain
// 0 from the clearing.
int16_t rate_alone(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper, UpsPackageRecord& p) {
  clear_charges(p);
  p.cwt_member = 0;
  p.min_average = 0;
  p.groundsaver = 0;
  p.billable_weight = ups_billable_weight(shipper, p);
  auto charge = [&](int16_t kind) { return ups_additional_charge(*context.resources, shipper, kind, p.service); };
  p.declared_units = clamp_u16(declared_value_units(p.declared_value));
  p.declared_charge = clamp_u16(int64_t{p.declared_units} * charge(kChargeDeclaredValueUnit));
  p.satdel_charge = p.satdel != 0 ? clamp_u16(charge(kChargeKindSaturdayDelivery)) : 0;
  p.dest_charge = clamp_u16(destination_charge(context, shipper, p, p.billable_weight));
  p.accessorial_charges = clamp_i32(accessorial_sum(p));
  PackagePricing pricing;
  if (int16_t status = price_package(context, shipper, p, p.billable_weight, p.accessorial_charges, false, &pricing))
    return status;
  p.base_charge = pricing.base;
  p.discount = clamp_i32(int64_t{pricing.custom_discount} + pricing.table_discount);
  p.total = clamp_i32(int64_t{p.base_charge} + p.accessorial_charges - p.discount);
  store_own_shares(p);
  return 0;
}

// The bundle as one shipment on its first package.
int16_t rate_waybill(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                     std::vector<UpsPackageRecord>& packages) {
  UpsPackageRecord& first = packages.front();
  const int16_t service = first.service;
  const int count = static_cast<int>(packages.size());
  // The priced weight and the actual sum are kept apart because oversize, minimum and dimensional
  // rules change the first, while the shares are divided by the second.
  int64_t weight = 0, cubes = 0, declared = 0, actual_sum = 0;
  for (UpsPackageRecord& p : packages) {
    clear_charges(p);
    p.cwt_member = p.min_average = p.groundsaver = p.dim_weight = 0;
    p.billable_weight = 0;
    weight += (service == 10 && p.oversize != 0) ? kOversizeWeight : p.weight;
    actual_sum += p.weight;
    cubes += int64_t{p.length} * p.width * p.height;
    // Negative declared values count as 0, here and in the proration below, so that the parts
    // agree with their sum.
    declared += std::max(int32_t{p.declared_value}, 0);
  }
  bool minimum_average = false, dimensional = false;
  // Letters skip the minimum, the dimensional weight and the rounding to whole pounds.
  if (first.pkg_type != kUpsPkgLetter) {
    if (service == 10) {
      // Service 10 needs an average of 15 pounds once there is more than one package: three
      // packages weighing 40000 together are priced at 45000.
      if (count > 1 && weight < int64_t{kStandardMinimumAverage} * count) {
        weight = int64_t{kStandardMinimumAverage} * count;
        minimum_average = true;
      }
    } else {
      int16_t divisor = shipper.dim_international == 0 ? 166 : shipper.dim_international;
      // Volume is summed over the bundle before the test, so packages that are small one by one
      // can still be priced by size. A divisor of 999 turns this off. With 166, a volume of 3320
      // gives 20000, used only if it exceeds the weight.
      if (divisor != 999 && divisor > 0 && cubes > 1728) {
        int64_t dim = (cubes + divisor - 1) / divisor * 1000;
        if (dim > weight) {
          weight = dim;
          dimensional = true;
        }
      }
    }
    weight = (weight + 999) / 1000 * 1000;
  }
  const int32_t billable = clamp_i32(weight);
  auto charge = [&](int16_t kind) { return ups_additional_charge(*context.resources, shipper, kind, service); };
  // Units come from the summed value, not from each package's units, so rounding happens once for
  // the shipment.
  const int32_t declared_units = declared_value_units(clamp_i32(declared));
  first.declared_units = clamp_u16(declared_units);
  first.declared_charge = clamp_u16(int64_t{declared_units} * charge(kChargeDeclaredValueUnit));
  // One package asking for Saturday delivery is enough, and the charge is then made once.
  bool satdel = false;
  for (const UpsPackageRecord& p : packages) satdel = satdel || p.satdel != 0;
  first.satdel_charge = satdel ? clamp_u16(charge(kChargeKindSaturdayDelivery)) : 0;
  first.dest_charge = clamp_u16(destination_charge(context, shipper, first, billable));
  first.accessorial_charges = clamp_i32(accessorial_sum(first));
  PackagePricing pricing;
  if (int16_t status = price_package(context, shipper, first, billable, first.accessorial_charges, false, &pricing))
    return status;
  first.base_charge = pricing.base;
  first.discount = clamp_i32(int64_t{pricing.custom_discount} + pricing.table_discount);
  first.total = clamp_i32(int64_t{first.base_charge} + first.accessorial_charges - first.discount);
  // Only the first package carries the billable weight; the loop above left the others at 0.
  first.billable_weight = billable;
  // The shares that documents print.
  int32_t left[5] = {};
  double carry[5] = {};
  const int32_t weight_sum = clamp_i32(actual_sum);
  const int32_t declared_sum = clamp_i32(declared);
  for (int i = 0; i < count; ++i) {
    UpsPackageRecord& p = packages[i];
    p.min_average = minimum_average ? 1 : 0;
    p.dim_weight = dimensional ? 1 : 0;
    // Base and discount follow actual weight, with oversize packages at their real weight here.
    int32_t base = foundation::rate_prorate_part(first.base_charge, i + 1, count, p.weight, weight_sum, &left[0], &carry[0]);
    int32_t discount =
        foundation::rate_prorate_part(first.discount, i + 1, count, p.weight, weight_sum, &left[1], &carry[1]);
    int32_t declared_share = foundation::rate_prorate_part(first.declared_charge, i + 1, count,
                                                           std::max(int32_t{p.declared_value}, 0), declared_sum, &left[2], &carry[2]);
    // Saturday delivery and destination are split evenly: each package has weight 1 out of count.
    int32_t satdel_share = foundation::rate_prorate_part(first.satdel_charge, i + 1, count, 1, count, &left[3], &carry[3]);
    int32_t dest_share = foundation::rate_prorate_part(first.dest_charge, i + 1, count, 1, count, &left[4], &carry[4]);
    p.stored_base = base;
    p.stored_discount = discount;
    p.stored_accessorial = clamp_i32(int64_t{declared_share} + satdel_share + dest_share);
    p.stored_total = clamp_i32(int64_t{base} + p.stored_accessorial - discount);
  }
  return 0;
}

}  // namespace

int16_t ups_rate_packages(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                          std::vector<UpsPackageRecord>& packages, int16_t) {
  if (packages.empty()) return 0;
  const int16_t m = static_cast<int16_t>(std::min<size_t>(packages.size(), INT16_MAX));
  for (size_t i = 0; i < packages.size(); ++i) {
    packages[i].package_n = static_cast<int16_t>(std::min<size_t>(i + 1, INT16_MAX));
    packages[i].package_m = m;
  }
  if (!ups_shipper_waybill(shipper)) {
    // Stops at the first failure; packages before it are already rated and keep their new charges.
    for (UpsPackageRecord& p : packages)
      if (int16_t status = rate_alone(context, shipper, p); status != 0) return status;
    return 0;
  }
  return rate_waybill(context, shipper, packages);
}

}  // namespace ups
