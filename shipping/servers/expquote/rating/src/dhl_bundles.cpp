/*
 * Groups the DHL packages of a request into shipments, rates each shipment on its summed pounds
 * and spreads the result back over its packages. dhl_bundle_package takes one package per call and
 * fills the bundle list, which dhl_rate_bundles then walks, so the list has to be complete before
 * rating starts. For each bundle the items are fetched, turned into DhlPackage copies, rated by
 * dhl_rate_shipment with either the shipper's own rates or the standard ones, and put back into
 * the items. The sums over the bundles go into the reply only when every bundle has succeeded.
 */
#include "expquote/rating/dhl_bundles.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "dhl_charges.h"
#include "dhl_kept_tables.h"
#include "dhl_money_text.h"
#include "expquote/tables/dhl_server_state.h"
#include "expquote/tables/dhl_shippers.h"
#include "foundation/base/rate_prorate.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/charge_table.h"
#include "foundation/tm/tm_request_numbers.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr uint32_t kBundleShared = 0x0001;
constexpr int16_t kStatusNoRate = 356;  // "No rates are available for the selected service"
constexpr int16_t kStatusWriteFailed = 50;
// The piece charge covers this many pounds; only the pounds above it are charged one by one in
// extra_charges.
constexpr int32_t kRemoteFreePounds = 13;
constexpr int32_t kCityFreePounds = 20;

// Appends the raw bytes of a value. The reference keeps an array's type, so a character field goes
// in at its full length, bytes after the terminator included, and keys match only when whole
// fields match.
template <typename T>
void put(std::vector<uint8_t>& key, const T& value) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  key.insert(key.end(), bytes, bytes + sizeof value);
}

// True when the text holds something other than blanks. It stops at the terminator or at the
// field's size, so a field filled to its last byte needs no terminator.
bool given(const char* text, size_t size) {
  for (size_t n = 0; n < size && text[n] != 0; ++n) {
    if (text[n] != ' ') return true;
  }
  return false;
}

// What two packages must have in common to travel as one shipment. The shipper and the service are
// part of it, which is why rate_bundle may look up the shipper, and dhl_rate_shipment the service,
// from the first package alone. Adding or dropping a field here changes which packages are rated
// together.
std::vector<uint8_t> grouping_key(const DhlPackage& package) {
  const foundation::DhlPackageRecord& r = package.record;
  std::vector<uint8_t> key;
  put(key, r.ship_date);
  put(key, r.shipper_id);
  put(key, r.service);
  put(key, r.packaging);
  put(key, package.extra.pay_type);
  put(key, r.documents);
  put(key, r.saturday_delivery);
  put(key, r.reference);
  put(key, r.consignee);
  put(key, package.extra.invoice);
  return key;
}

// A letter is always a shipment of its own. Other packages need a reference or a consignee
// company, since without either the equal blank fields would make unrelated packages look alike.
bool may_join(const DhlPackage& package) {
  const foundation::DhlPackageRecord& r = package.record;
  return r.packaging != kPackagingLetter &&
         (given(r.reference, sizeof r.reference) || given(r.consignee.company, sizeof r.consignee.company));
}

TrnBundle* shared_bundle(const TrnBundleList& bundles, const DhlPackage& package) {
  if (!may_join(package)) return nullptr;
  const std::vector<uint8_t> key = grouping_key(package);
  for (const std::unique_ptr<TrnBundle>& bundle : bundles) {
    // The flag is tested first because a bundle that takes no partners is stored with an empty
    // key.
    if ((bundle->flags & kBundleShared) && bundle->key == key) return bundle.get();
  }
  return nullptr;
}

// The billable pounds of one package. A letter counts as 1 whatever its weight. The dimensional
// weight competes only for custom packaging and only when the shipper's flag asks for it: 5.2 lb
// gives 6, but a 12 x 12 x 12 box at divisor 194 gives 1728 / 194, rounded up to 9, so 9 is
// billed.
int32_t package_pounds(const DhlPackage& package, uint16_t shipper_flags) {
  const foundation::DhlPackageRecord& r = package.record;
  if (r.packaging == kPackagingLetter) return 1;
  int32_t pounds = dhl_whole_pounds(r.weight);
  if ((shipper_flags & foundation::kDhlDimensionalRating) && r.packaging == kPackagingCustom) {
    pounds = std::max(pounds, dhl_dim_weight(r.length, r.width, r.height, r.consignee.country_id));
  }
  return pounds;
}

// The charge callback is not called at all for a service the shipment does not use.
int32_t charge_if(bool applies, int16_t id, int16_t service, ChargeAmount charge, void* user) {
  return applies ? charge(id, service, user) : 0;
}

// Works out the extras from the first package's fields and the pounds of the whole shipment. Base
// and discount are left for dhl_rate_shipment to fill.
ShipmentCharges extra_charges(const DhlPackage& first, int32_t pounds, ChargeAmount charge, void* user) {
  const foundation::DhlPackageRecord& r = first.record;
  const int16_t service = r.service;
  const bool letter = r.packaging == kPackagingLetter;
  ShipmentCharges c;
  c.saturday_delivery = charge_if(r.saturday_delivery, kChargeSaturdayDelivery, service, charge, user);
  c.saturday_pickup = charge_if(r.saturday_pickup, kChargeSaturdayPickup, service, charge, user);
  // Started hundreds: 250 gives (250 + 99) / 100 = 3, 200 gives 2, and a negative value counts as
  // 0.
  const int32_t hundreds = (std::max(r.declared_value, 0) + 99) / 100;
  c.declared_value = hundreds * charge_if(hundreds > 0, kChargeDeclaredValue, service, charge, user);
  c.aod = charge_if(first.extra.aod, kChargeAod, service, charge, user);
  if (first.extra.remote != 0) {
    const bool city = first.extra.remote == 2;
    const int32_t free = city ? kCityFreePounds : kRemoteFreePounds;
    const int16_t piece = letter ? (city ? kChargeCityLetter : kChargeRemoteLetter)
                                 : (city ? kChargeCityPackage : kChargeRemotePackage);
    c.remote = charge(piece, service, user);
    // A 15-pound parcel in a remote area pays the piece charge plus 15 - 13 = 2 times the pound
    // charge. Letters pay the piece charge only.
    if (!letter && pounds > free) c.remote += (pounds - free) * charge(city ? kChargeCityPound : kChargeRemotePound, service, user);
  }
  c.dutiable = charge_if(first.extra.dutiable, kChargeDutiable, service, charge, user);
  return c;
}

// What server_charge needs behind its untyped user pointer. Holding the table by shared pointer
// keeps its bytes alive while a shipment is rated.
struct ServerCharges {
  foundation::ResourceAccess* resources;
  std::shared_ptr<const std::vector<uint8_t>> table;
};

int32_t server_charge(int16_t id, int16_t service, void* user) {
  auto* charges = static_cast<ServerCharges*>(user);
  // Starts at 0, so a lookup that leaves it alone adds nothing to the shipment.
  int32_t amount = 0;
  foundation::chg_lookup_any_service(*charges->resources, *charges->table, id, service, 1, &amount);
  return amount;
}

void add_totals(TokenList* reply, const ShipmentCharges& c) {
  const std::pair<int16_t, int32_t> sums[] = {
      {TOKEN_BASE, c.base},       {TOKEN_SPECIAL, c.special()},           {TOKEN_DISCOUNT, c.discount},
      {TOKEN_TOTAL, c.total()},   {TOKEN_SATDEL, c.saturday_delivery},    {TOKEN_SATPU, c.saturday_pickup},
      {TOKEN_DECVAL, c.declared_value}, {TOKEN_AOD, c.aod},               {TOKEN_OFFSHORE, c.remote},
      {TOKEN_DUTYTYPE, c.dutiable},
  };
  for (const auto& [id, sum] : sums) {
    char text[kMoneyTextSize];
    dhl_money_text(sum, text);
    foundation::tok_add_string(reply, id, text);
  }
}

// The rate verb only quotes: it gets no bundle id and nothing is stored through the file.
bool writes_back(int16_t verb) { return verb != kTrnVerbRate; }

// Rates one bundle and adds its charges to the running sum, which stays untouched on failure. The
// three vectors share the index of bundle.members. Each way out after fetching has begun must call
// release, because the fetched items are given back there and nowhere else.
int16_t rate_bundle(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundle& bundle,
                    const StandardRates& standard, ShipmentCharges* sum) {
  std::vector<TransactionItemPtr> holders(bundle.members.size());
  std::vector<TransactionItem*> items(bundle.members.size());
  std::vector<DhlPackage> packages(bundle.members.size());
  auto release = [&] {
    for (TransactionItemPtr& holder : holders) trn_release_for_verb(verb, holder);
  };
  for (size_t n = 0; n < bundle.members.size(); ++n) {
    items[n] = trn_fetch_for_verb(verb, file, bundle.members[n], holders[n]);
    if (items[n] == nullptr) {
      release();
      return 2;
    }
    packages[n] = dhl_package_of(*items[n]);
  }
  DhlServer& server = dhl_server();
  size_t index = 0;
  int16_t status =
      foundation::shp_find_shipper(nullptr, packages.front().record.shipper_id, 0, &server.shippers, &index, 0);
  if (status != 0) {
    release();
    return status;
  }
  const foundation::DhlShipperRecord shipper = dhl_shipper_at(index);
  // A shipper whose own rates are on but not loaded (an upgrade removes old ones) has no rate.
  std::shared_ptr<const CustomRates> custom;
  if (shipper.flags & foundation::kDhlCustomRates) {
    custom = dhl_kept_custom_rates(*server.resources, shipper.custom_rates);
    if (!custom) {
      release();
      return kStatusNoRate;
    }
  }
  // With own rates present dhl_rate_shipment uses only those and never falls back to the standard
  // tables.
  const ShipmentRates rates{&standard, custom.get()};
  ServerCharges charges{server.resources.get(), dhl_kept_bytes(*server.resources, shipper.charge_table)};
  // The pointers lead into packages, so that vector must not grow or shrink from here on.
  std::vector<DhlPackage*> pointers;
  for (DhlPackage& package : packages) pointers.push_back(&package);
  ShipmentCharges shipment;
  // The record is packed: its discounts are read one by one, never through a pointer into it.
  std::array<int32_t, 10> discounts{};
  for (size_t n = 0; n < discounts.size(); ++n) discounts[n] = shipper.discounts[n];
  status = dhl_rate_shipment(rates, discounts, shipper.flags, pointers, server_charge, &charges, &shipment);
  // Every stored shipment has a bundle id: the documents find a shipment's packages by it.
  if (status == 0 && writes_back(verb)) {
    // An id the first package already has is kept and given to the whole bundle; only 0 draws a
    // new number.
    int32_t bundle_id = packages.front().record.bundle_id;
    if (bundle_id == 0) {
      status = static_cast<int16_t>(trn_next_number(kTrnNumberBundleId, server.hub != nullptr, server.hub, bundle_id));
    }
    if (status == 0) {
      foundation::tok_add_long(reply, TOKEN_BUNDLEID, 0, bundle_id);
      for (DhlPackage& package : packages) package.record.bundle_id = bundle_id;
    }
  }
  // The rated package goes back into the item for every verb, so a quote shows in the item too;
  // only the verbs that write back also store it in the file. The loop ends at the first failed
  // store.
  for (size_t n = 0; status == 0 && n < items.size(); ++n) {
    dhl_store_package(packages[n], *items[n]);
    if (writes_back(verb) && trn_store_for_verb(verb, file, bundle.members[n], *items[n]) == 0) status = kStatusWriteFailed;
  }
  release();
  if (status != 0) return status;
  sum->base += shipment.base;
  sum->discount += shipment.discount;
  sum->saturday_delivery += shipment.saturday_delivery;
  sum->saturday_pickup += shipment.saturday_pickup;
  sum->declared_value += shipment.declared_value;
  sum->aod += shipment.aod;
  sum->remote += shipment.remote;
  sum->dutiable += shipment.dutiable;
  return 0;
}

}  // namespace

// Rates the packages as one shipment and writes the charges into each of them. Zone, class letter,
// destination and extras come from the first package. An empty list returns 0 and leaves *charges
// as it was; a missing rate returns before any package is changed.
int16_t dhl_rate_shipment(const ShipmentRates& rates, const std::array<int32_t, 10>& discounts, uint16_t shipper_flags,
                          std::vector<DhlPackage*>& packages, ChargeAmount charge, void* user,
                          ShipmentCharges* charges) {
  if (packages.empty()) return 0;
  DhlPackage& first = *packages.front();
  std::vector<int32_t> pounds;
  int32_t total_pounds = 0;
  for (DhlPackage* package : packages) {
    pounds.push_back(package_pounds(*package, shipper_flags));
    // Each package is rounded up before the sum, so two of 1.2 lb are rated as 2 + 2 = 4 pounds,
    // not 3.
    total_pounds += pounds.back();
  }
  std::optional<int32_t> rate;
  char zone = first.extra.zone;
  if (rates.custom != nullptr) {
    // The destination may fill its field without a terminator, so its length is bounded by the
    // field.
    const std::string station(first.record.destination, strnlen(first.record.destination, sizeof first.record.destination));
    const std::optional<CustomRate> custom = dhl_custom_rate(*rates.custom, first.extra.class_letter, station, total_pounds);
    if (custom) {
      rate = custom->cents;
      // The directory's zone replaces the package's own, and the discount below is chosen by it.
      zone = custom->zone;
    }
  } else if (rates.standard != nullptr) {
    RateQuery query;
    query.service = first.record.service;
    query.letter = first.record.packaging == kPackagingLetter;
    query.documents = first.record.documents != 0;
    query.zone = zone;
    query.pounds = total_pounds;
    rate = dhl_standard_rate(*rates.standard, query);
  }
  if (!rate) return kStatusNoRate;
  // The discounts go by the zone's digit; a zone named by a letter has none.
  const int32_t share = zone >= '0' && zone <= '9' ? discounts[static_cast<size_t>(zone - '0')] : 0;
  // The share is in thousandths and the discount is rounded up to a whole cent: 2550 cents at 125
  // give (318750 + 999) / 1000 = 319, which leaves a base of 2231. The product is taken in 64 bits
  // because it can exceed 32.
  const int64_t discount = (static_cast<int64_t>(*rate) * share + 999) / 1000;
  ShipmentCharges shipment = extra_charges(first, total_pounds, charge, user);
  shipment.discount = static_cast<int32_t>(discount);
  shipment.base = *rate - shipment.discount;

  // The remainders and carries pass from one part to the next, so the parts must be taken in order
  // and once each. Base and discount have a pair of their own, as they are split separately.
  int32_t remaining_base = shipment.base, remaining_discount = shipment.discount;
  double base_carry = 0.0, discount_carry = 0.0;
  const int count = static_cast<int>(packages.size());
  for (int n = 0; n < count; ++n) {
    DhlPackage& package = *packages[static_cast<size_t>(n)];
    DhlPackageExtra& x = package.extra;
    x.billable = pounds[static_cast<size_t>(n)];
    // The parts count from 1, so that the last one takes what the others leave.
    x.base = foundation::rate_prorate_part(shipment.base, n + 1, count, pounds[static_cast<size_t>(n)], total_pounds,
                                           &remaining_base, &base_carry);
    x.discount = foundation::rate_prorate_part(shipment.discount, n + 1, count, pounds[static_cast<size_t>(n)],
                                               total_pounds, &remaining_discount, &discount_carry);
    const ShipmentCharges none;
    // The extras are charged once per shipment, so the first package carries them all and the
    // others take the default charges.
    const ShipmentCharges& extras = n == 0 ? shipment : none;
    x.special = extras.special();
    x.aod_charge = extras.aod;
    x.remote_charge = extras.remote;
    x.dutiable_charge = extras.dutiable;
    package.record.saturday_delivery_charge = extras.saturday_delivery;
    package.record.saturday_pickup_charge = extras.saturday_pickup;
    package.record.insurance_charge = extras.declared_value;
    package.record.package_charge = x.base;
    package.record.net_charge = x.base + x.special;
    x.total = x.base + x.special;
    package.record.dim_weight = package.record.packaging == kPackagingCustom
                                    ? dhl_dim_weight(package.record.length, package.record.width,
                                                     package.record.height, package.record.consignee.country_id)
                                    : 0;
    package.record.package_n = static_cast<int16_t>(n + 1);
    package.record.package_m = static_cast<int16_t>(count);
  }
  *charges = shipment;
  return 0;
}

TrnCarrierCallbacks dhl_carrier_callbacks() { return TrnCarrierCallbacks{dhl_bundle_package, dhl_rate_bundles, nullptr}; }

// The first package of the shipment this one would join, or null when it would start its own. It
// uses the same search as dhl_bundle_package, so both give the same answer, and it changes
// nothing.
const TransactionItem* dhl_shipment_partner(const TrnBundleList& bundles, const DhlPackage& package) {
  TrnBundle* bundle = shared_bundle(bundles, package);
  return bundle != nullptr && !bundle->members.empty() ? bundle->members.front().item : nullptr;
}

// Adds the package to the bundle with its key or opens a new one. The bundle keeps the item's
// address, so the item must stay in place until the bundles are rated.
uint16_t dhl_bundle_package(TransactionItem& item, uint32_t position, TrnBundleList& bundles, void*) {
  const DhlPackage package = dhl_package_of(item);
  const bool joins = may_join(package);
  if (TrnBundle* bundle = joins ? shared_bundle(bundles, package) : nullptr; bundle != nullptr) {
    bundle->members.push_back({&item, position});
    return 0;
  }
  std::vector<uint8_t> key = joins ? grouping_key(package) : std::vector<uint8_t>();
  auto bundle = std::make_unique<TrnBundle>();
  bundle->flags = joins ? kBundleShared : 0;
  bundle->key = std::move(key);
  // Room for a usual shipment, not a limit.
  bundle->members.reserve(100);
  bundle->members.push_back({&item, position});
  bundles.push_back(std::move(bundle));
  return 0;
}

// Rates the bundles in order and stops at the first that fails, returning its status without any
// totals in the reply. Bundles rated before it have already been written back.
uint16_t dhl_rate_bundles(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundleList& bundles, void*) {
  const std::shared_ptr<const StandardRates> standard = dhl_kept_standard_rates(*dhl_server().resources);
  ShipmentCharges sum;
  for (std::unique_ptr<TrnBundle>& bundle : bundles) {
    if (int16_t status = rate_bundle(reply, verb, file, *bundle, *standard, &sum); status != 0) {
      return static_cast<uint16_t>(status);
    }
  }
  add_totals(reply, sum);
  return 0;
}

}  // namespace dhl
