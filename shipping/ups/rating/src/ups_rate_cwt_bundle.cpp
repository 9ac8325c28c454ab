/*
 * Rates a domestic bundle package by package, then tests whether pricing it as a single
 * hundredweight shipment costs less. The first pass fills in each package's own charges and adds
 * up three bundle weights, which serve the minimum-weight test and the hundredweight price. The
 * alternative price stays in a separate structure until its total is compared with the sum of the
 * package totals. Only a strictly lower total overwrites the records, so an ineligible, too light
 * or dearer bundle keeps its individual prices. Weights are in thousandths of a pound until they
 * are rounded up for a chart.
 */
#include <algorithm>
#include <cstring>
#include <optional>

#include "foundation/base/rate_prorate.h"
#include "foundation/tm/tm_request_bundles.h"
#include "ups/rating/ups_charges.h"
#include "ups/rating/ups_rate_lookup.h"
#include "ups/rating/ups_rating.h"
#include "ups/rating/ups_rating_rules.h"
#include "ups/rating/ups_tracking_number.h"
#include "ups_package_rating.h"

namespace ups {

namespace {

constexpr int32_t kOversizeGroundWeight = 30000;

// The three sums differ on purpose: actual decides whether the minimum is met, hundredweight is
// what gets priced, and billable is reported when the minimum charge applies.
struct BundleWeights {
  int64_t actual = 0;       // thousandths
  int64_t hundredweight = 0;
  int64_t billable = 0;
};

// The accessorial charges of a domestic package (declared value even for consignee billing).
void domestic_charges(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper, UpsPackageRecord& p) {
  auto charge = [&](int16_t kind) { return ups_additional_charge(*context.resources, shipper, kind, p.service); };
  // With consignee billing every charge below except declared value becomes zero. Fields are
  // assigned rather than left alone, so rating a record again drops its earlier charges.
  const bool billed = p.consignee_billing == 0;
  p.cod_charge = billed && p.cod_amount != 0 ? clamp_u16(charge(kChargeKindCod)) : 0;
  p.declared_units = clamp_u16(declared_value_units(p.declared_value));
  p.declared_charge = clamp_u16(int64_t{p.declared_units} * charge(kChargeDeclaredValueUnit));
  p.aod_charge = 0;
  if (billed && p.aod != 0)
    p.aod_charge = clamp_u16(int64_t{charge(kChargeAod)} + (p.aod_sig != 0 ? charge(kChargeAodSignature) : 0));
  p.calltag_charge = billed && p.calltag != 0 ? clamp_u16(charge(kChargeCallTag)) : 0;
  p.satdel_charge = billed && p.satdel != 0 ? clamp_u16(charge(kChargeKindSaturdayDelivery)) : 0;
  p.satpu_charge = billed && p.satpu != 0 ? clamp_u16(charge(kChargeSaturdayPickup)) : 0;
  p.addhand_charge = billed && p.addhand != 0 ? clamp_u16(charge(kChargeAdditionalHandling)) : 0;
  p.haz_charge = 0;
  if (billed && p.haz != 0) p.haz_charge = clamp_u16(charge(p.service == 1 ? kChargeHazardousGround : kChargeHazardousAir));
  p.dest_charge = 0;
  p.accessorial_charges = clamp_i32(accessorial_sum(p));
}

// Prices one package on its own and adds its weights to the bundle sums. It has to run for the
// whole bundle before the hundredweight test, which relies on both the sums and the individual
// totals.
int16_t rate_one(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper, UpsPackageRecord& p,
                 int16_t verb, BundleWeights& weights) {
  p.cwt_member = 0;
  p.min_average = 0;
  p.billable_weight = ups_billable_weight(shipper, p);
  weights.actual += p.weight;
  weights.billable += p.billable_weight;
  // Must follow ups_billable_weight, which sets dim_weight. A dimensional package counts at its
  // billable weight, an oversize ground one at 30 pounds, and any other at its unrounded weight,
  // so that rounding happens once for the bundle.
  if (p.dim_weight != 0) weights.hundredweight += p.billable_weight;
  else if (p.oversize != 0 && p.service == 1) weights.hundredweight += kOversizeGroundWeight;
  else weights.hundredweight += p.weight;
  p.groundsaver = ups_is_groundsaver(shipper, p) ? 1 : 0;
  domestic_charges(context, shipper, p);
  PackagePricing pricing;
  if (p.consignee_billing == 0) {
    int16_t status =
        price_package(context, shipper, p, p.billable_weight, p.accessorial_charges, ups_package_residential(p), &pricing);
    if (status != 0) return status;
  }
  int64_t discount = int64_t{pricing.custom_discount} + pricing.table_discount;
  if (p.groundsaver != 0) {
    // The ground saver applies to what the other discounts leave, and is capped there. With base
    // 1000, discount 100 and a saver of 500 (5 percent), 900 is left, the saver is 45 and the
    // discount becomes 145.
    int64_t left = std::max<int64_t>(int64_t{pricing.base} - discount, 0);
    int64_t saver = ups_percent_of(static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX)),
                                   static_cast<uint32_t>(std::max(int32_t{shipper.ground_saver_discount}, 0)));
    discount += std::min(saver, left);
  }
  p.base_charge = pricing.base;
  p.discount = clamp_i32(discount);
  p.total = clamp_i32(int64_t{p.base_charge} + p.accessorial_charges - p.discount);
  if (verb == kTrnVerbBand) store_own_shares(p);
  return 0;
}

struct CwtPrice {
  int64_t charge = 0;
  int64_t discount = 0;
  int32_t pounds = 0;
  bool minimum_average = false;
};

bool is_ground_like(int16_t service) { return service == 1 || service == 8; }

// The whole bundle priced as one hundredweight shipment: false when the charts give no
// hundredweight rates for its zone.
int16_t price_hundredweight(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                            std::vector<UpsPackageRecord>& packages, int16_t cwt_class,
                            const BundleWeights& weights, std::optional<CwtPrice>* out) {
  const UpsPackageRecord& first = packages.front();
  const int16_t service = first.service;
  const int32_t m = static_cast<int32_t>(packages.size());
  int64_t minimum_charge = 0;
  // Each package counts for at least 10 pounds on average, or 15 for ground-like services, which
  // also have a minimum charge that depends on the class.
  int32_t minimum_average = 10;
  if (is_ground_like(service)) {
    minimum_charge = cwt_class == 6 ? 4000 : (cwt_class == 7 ? 5000 : 3500);
    minimum_average = 15;
  }
  CwtPrice price;
  // Rounds up to whole pounds. Three ground packages totalling 40200 give 41 pounds, but the 15
  // pound average asks for 45, so 45 is priced and minimum_average is set. The flag is also set
  // when both are equal.
  const int32_t total_pounds = static_cast<int32_t>((weights.hundredweight + 999) / 1000);
  price.pounds = std::max(minimum_average * m, total_pounds);
  price.minimum_average = minimum_average * m >= total_pounds;
  RateLookup rates;
  // A non-zero row key selects the tier rows of the hundredweight chart, where the billable weight
  // plays no part, hence the 0.
  int16_t status = rate_chart_lookup(*context.resources, shipper, &rates, 0, cwt_class, zone_of(first), service,
                                     first.pkg_type, ups_package_residential(first));
  // Leaving the output empty with status 0 tells the caller to keep the individual prices; other
  // failures end the rating.
  if (status == kStatusUnexpectedZone) return 0;
  if (status != 0) return status;
  // ups_cwt_charge may raise the pounds to 500, so the standard and custom rates each work on
  // their own copy. The pounds reported are those of the standard rate.
  int32_t pounds = price.pounds;
  int64_t standard = ups_cwt_charge(rates.standard, rates.standard_second, service, &pounds);
  int64_t custom = -1;
  if (rates.custom != kNoCustomCharge) {
    int32_t custom_pounds = price.pounds;
    custom = ups_cwt_charge(rates.custom, rates.custom_second == kNoCustomCharge ? 0 : rates.custom_second, service,
                            &custom_pounds);
  }
  price.pounds = pounds;
  // When the floor replaces the computed charge, the pounds shown become the sum of the packages'
  // billable weights.
  if (standard < minimum_charge) {
    standard = minimum_charge;
    price.pounds = static_cast<int32_t>((weights.billable + 999) / 1000);
    price.minimum_average = true;
  }
  price.charge = standard;
  // The custom charge is held at the floor too. With a standard charge of 6000, custom 3000 and
  // floor 3500, the discount is 2500, not 3000.
  price.discount = custom >= 0 ? std::max<int64_t>(standard - std::max(custom, minimum_charge), 0) : 0;
  if (!is_ground_like(service)) {
    // Priced package by package at the average weight, when that comes cheaper.
    const int32_t average = static_cast<int32_t>((int64_t{price.pounds} * 1000 + m - 1) / m);
    PackagePricing each;
    status = price_package(context, shipper, first, average, 0, ups_package_residential(first), &each);
    // An unknown zone or a weight outside the package chart only rules out this alternative, and
    // the hundredweight price stands.
    if (status != 0 && status != kStatusUnexpectedZone && status != kStatusInvalidWeight) return status;
    if (status == 0) {
      int64_t by_average = int64_t{m} * each.base;
      int64_t average_discount = int64_t{m} * (int64_t{each.custom_discount} + each.table_discount);
      // Compares the amounts after discount. On a tie the hundredweight price is kept.
      if (by_average - average_discount < price.charge - price.discount) {
        price.charge = by_average;
        price.discount = average_discount;
        price.minimum_average = false;
      }
    }
  }
  *out = price;
  return 0;
}

// Puts the bundle's price on the first package and zeroes base, discount and billable weight on
// the others, so summing the records gives the bundle total once. Accessorials other than Saturday
// delivery and pickup stay on the package that caused them.
void apply_hundredweight(std::vector<UpsPackageRecord>& packages, const CwtPrice& price, int32_t satpu_charge,
                         int16_t verb) {
  const int count = static_cast<int>(packages.size());
  int64_t actual_sum = 0;
  for (const UpsPackageRecord& p : packages) actual_sum += p.weight;
  // Running state of the proration, carried from one package to the next; it must not be reset
  // inside the loop.
  int32_t base_left = 0, discount_left = 0;
  double base_carry = 0, discount_carry = 0;
  for (int i = 0; i < count; ++i) {
    UpsPackageRecord& p = packages[i];
    p.cwt_member = 1;
    p.min_average = price.minimum_average ? 1 : 0;
    p.satdel_charge = 0;
    p.satpu_charge = i == 0 ? clamp_u16(satpu_charge) : 0;
    p.base_charge = i == 0 ? clamp_i32(price.charge) : 0;
    p.discount = i == 0 ? clamp_i32(price.discount) : 0;
    p.billable_weight = i == 0 ? clamp_i32(int64_t{price.pounds} * 1000) : 0;
    // Summed again because the two Saturday charges have just changed; the total depends on the
    // new sum.
    p.accessorial_charges = clamp_i32(accessorial_sum(p));
    p.total = clamp_i32(int64_t{p.base_charge} + p.accessorial_charges - p.discount);
    if (verb == kTrnVerbBand) {
      const int32_t weight_sum = clamp_i32(actual_sum);
      // The stored shares spread the bundle price by actual weight, while base_charge keeps the
      // whole amount on the first package.
      p.stored_base = foundation::rate_prorate_part(clamp_i32(price.charge), i + 1, count, p.weight, weight_sum,
                                                    &base_left, &base_carry);
      p.stored_discount = foundation::rate_prorate_part(clamp_i32(price.discount), i + 1, count, p.weight,
                                                        weight_sum, &discount_left, &discount_carry);
      p.stored_accessorial = p.accessorial_charges;
      p.stored_total = clamp_i32(int64_t{p.stored_base} + p.stored_accessorial - p.stored_discount);
    }
  }
}

}  // namespace

// Finds the shipper's hundredweight class and minimum pounds for a service. The table is a run of
// 6-byte rows holding service, class and minimum; the first matching row wins and an incomplete
// tail is ignored. Without a table or row the outputs stay untouched.
int16_t ups_cwt_minimum(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                        int16_t service, int16_t* cwt_class, int16_t* minimum_pounds) {
  std::optional<std::vector<uint8_t>> table = shipper.cwt_table != 0 ? resources.read(shipper.cwt_table) : std::nullopt;
  if (table) {
    for (size_t at = 0; at + 6 <= table->size(); at += 6) {
      int16_t row[3];
      std::memcpy(row, table->data() + at, sizeof row);
      if (row[0] == service) {
        *cwt_class = row[1];
        *minimum_pounds = row[2];
        return 0;
      }
    }
  }
  return kStatusInvalidService;
}

// Ground-like rates are per hundred pounds, rounded up; other rates are per pound. A rate2 of 0
// means there is no second tier.
int64_t ups_cwt_charge(int32_t rate1, int32_t rate2, int16_t service, int32_t* pounds) {
  auto charge_at = [service](int64_t rate, int64_t weight) {
    return is_ground_like(service) ? (rate * weight + 99) / 100 : rate * weight;
  };
  if (rate2 != 0 && *pounds > 500) return charge_at(rate2, *pounds);
  int64_t charge = charge_at(rate1, *pounds);
  if (rate2 != 0) {
    // Below the break it can be cheaper to pay for 500 pounds at the second rate. For ground, 480
    // pounds at 2000 cost 9600, but 500 at 1800 cost 9000, so 9000 is returned and the pounds
    // become 500.
    int64_t at_500 = charge_at(rate2, 500);
    if (at_500 < charge) {
      *pounds = 500;
      return at_500;
    }
  }
  return charge;
}

int16_t ups_rate_cwt_bundle(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                            std::vector<UpsPackageRecord>& packages, int16_t verb) {
  if (packages.empty()) return 0;
  BundleWeights weights;
  const int16_t m = static_cast<int16_t>(std::min<size_t>(packages.size(), INT16_MAX));
  for (size_t i = 0; i < packages.size(); ++i) {
    packages[i].package_n = static_cast<int16_t>(std::min<size_t>(i + 1, INT16_MAX));
    packages[i].package_m = m;
    if (int16_t status = rate_one(context, shipper, packages[i], verb, weights); status != 0) return status;
  }
  const UpsPackageRecord& first = packages.front();
  if (!ups_cwt_eligible(shipper, first)) return 0;
  int16_t cwt_class = 0, minimum_pounds = 0;
  // An eligible shipper without a row for the service gets an error here, not a fallback to the
  // individual prices.
  if (int16_t status = ups_cwt_minimum(*context.resources, shipper, first.service, &cwt_class, &minimum_pounds))
    return status;
  // Only actual weight counts: a minimum of 200 pounds needs 200000 here, whatever dimensional or
  // oversize weights add.
  if (weights.actual < int64_t{minimum_pounds} * 1000) return 0;
  std::optional<CwtPrice> price;
  if (int16_t status = price_hundredweight(context, shipper, packages, cwt_class, weights, &price)) return status;
  if (!price) return 0;
  int64_t accessorial = 0, package_totals = 0;
  int32_t satpu_charge = 0;
  for (const UpsPackageRecord& p : packages) {
    // Saturday delivery is dropped and Saturday pickup is charged once for the bundle, so both
    // leave the package sums. This must match what apply_hundredweight writes, or the comparison
    // would use a different total.
    accessorial += int64_t{p.accessorial_charges} - p.satdel_charge - p.satpu_charge;
    if (p.satpu_charge != 0 && satpu_charge == 0) satpu_charge = p.satpu_charge;
    package_totals += p.total;
  }
  const int64_t hundredweight_total = price->charge + accessorial + satpu_charge - price->discount;
  if (hundredweight_total < package_totals) apply_hundredweight(packages, *price, satpu_charge, verb);
  return 0;
}

}  // namespace ups
