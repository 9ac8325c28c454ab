/*
 * Prices one package at a given billable weight: the rate chart gives a standard and perhaps a
 * custom charge, their difference becomes the custom discount, and the discount tables are then
 * applied to what is left. The package itself is not changed; the results go to out, which is
 * zeroed first and stays so when the lookup fails.
 */
#include "ups_package_rating.h"
#include "ups/rating/ups_charges.h"
#include "ups/rating/ups_discounts.h"
#include "ups/rating/ups_rate_lookup.h"

namespace ups {

int16_t price_package(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                      const UpsPackageRecord& package, int32_t billable, int32_t accessorial, bool residential,
                      PackagePricing* out) {
  *out = PackagePricing{};
  RateLookup rates;
  const std::string zone = zone_of(package);
  int16_t status = rate_chart_lookup(*context.resources, shipper, &rates, billable, 0, zone, package.service,
                                     package.pkg_type, residential);
  if (status != 0) return status;
  int64_t standard = rates.standard;
  int64_t custom = rates.custom;
  // The early charge goes on both sides, so the custom discount stays the same: 5000 and 4000 with
  // 300 more still differ by 1000. The no-custom marker must stay untouched for the test below.
  if (package.service == 24) {
    int32_t early = ups_additional_charge(*context.resources, shipper, kChargeEarlyAm, package.service);
    standard += early;
    if (custom != kNoCustomCharge) custom += early;
  }
  out->base = clamp_i32(standard);
  // A chart that replaces the standard one leaves no custom charge: no discount from it.
  out->custom_discount = custom != kNoCustomCharge ? clamp_i32(standard - custom) : 0;
  DiscountInput input;
  input.service = package.service;
  input.zone = zone;
  input.consignee = &package.consignee;
  input.weight = billable;
  input.base = out->base - out->custom_discount;
  input.base_and_accessorial = clamp_i32(int64_t{input.base} + accessorial);
  out->table_discount =
      rate_discount_amount(*context.resources, shipper, input, context.name_address, context.postal_format);
  return 0;
}

}  // namespace ups
