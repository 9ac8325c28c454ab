// Rating UPS packages and bundles: what a rating call needs, its thirteen totals, the domestic
// (hundredweight) and international bundle ratings, and the Transaction Manager's grouping and
// rating callbacks.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_request_bundles.h"
#include "ups/charts/name_address.h"
#include "ups/rating/ups_discounts.h"
#include "ups/data/ups_package_record.h"

struct IpcConnection;
struct TokenList;

namespace ups {

struct UpsRatingContext {
  foundation::ResourceAccess* resources = nullptr;
  foundation::ShipperTable* shippers = nullptr;
  NameAddress* name_address = nullptr;  // zone chart 10 and postal ranges of discounts
  PostalFormatOf postal_format = nullptr;
  IpcConnection* hub = nullptr;  // BUNDLEID comes from the shipping server
};

// The rate server's own: its resources, shipper table and hub, the name and address library.
UpsRatingContext ups_server_rating_context();

// The grouping and rating callbacks over a context (the server's, taken at each call, when
// context is null).
TrnCarrierCallbacks ups_carrier_callbacks(UpsRatingContext* context = nullptr);

// The thirteen sums of one rating call, in cents.
struct UpsRatingTotals {
  int64_t base = 0, accessorial = 0, discount = 0, total = 0;
  int64_t cod = 0, declared_value = 0, aod = 0, calltag = 0, satdel = 0, satpu = 0, addhand = 0, haz = 0, dest = 0;
  void add_package(const UpsPackageRecord& package);
  // BASE, SPECIAL, DISCOUNT, TOTAL, COD, DECVAL, AOD, CALLTAG, SATDEL, SATPU, ADDHAND, HAZ, DEST with
  // two decimals.
  void add_to_reply(TokenList* reply) const;
};

// 0 or 38 when the shipper's hundredweight table has no row for the service.
[[nodiscard]] int16_t ups_cwt_minimum(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                        int16_t service, int16_t* cwt_class, int16_t* minimum_pounds);

// The hundredweight charge of pounds (which becomes 500 when 500 pounds at rate 2 cost less).
int64_t ups_cwt_charge(int32_t rate1, int32_t rate2, int16_t service, int32_t* pounds);

// Rates a domestic bundle (its packages in order, all of one shipper): charges into the records.
[[nodiscard]] int16_t ups_rate_cwt_bundle(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                            std::vector<UpsPackageRecord>& packages, int16_t verb);

// Rates an international bundle.
[[nodiscard]] int16_t ups_rate_packages(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                          std::vector<UpsPackageRecord>& packages, int16_t verb);

// The grouping callback: 0 or the shipper's status.
[[nodiscard]] uint16_t ups_bundle_package(TransactionItem& package, uint32_t position, TrnBundleList& bundles, void* user);

// The rating callback: 0 or the first failing status (the totals then stay out of the reply).
[[nodiscard]] uint16_t ups_rate_bundles(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundleList& bundles, void* user);

// A package record of an item (zero-filled past a short item) and back.
UpsPackageRecord ups_package_of(const TransactionItem& item);
void ups_store_package(const UpsPackageRecord& package, TransactionItem& item);

}  // namespace ups
