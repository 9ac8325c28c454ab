/*
 * Rates the bundles handed over by the transaction manager and replies with their summed charges.
 * ups_carrier_callbacks registers ups_rate_bundles, which splits each bundle into units and passes
 * each to rate_unit: fetch, rate, add to the totals and, for some verbs, number and store. The
 * totals are shared by all units and reach the reply only after the last one succeeds. Every unit
 * is released after its rating, whatever the status.
 */
#include <cstring>

#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_request_numbers.h"
#include "ups/charts/library_name_address.h"
#include "ups/rating/ups_money_text.h"
#include "ups/rating/ups_rating.h"
#include "ups/data/ups_server_state.h"
#include "ups/rating/ups_services.h"
#include "ups_package_rating.h"

namespace ups {

namespace {

// With this flag a bundle's packages are rated together as one unit; without it each package is a
// unit of its own.
constexpr uint32_t kBundleMultiPackage = 0x0001;
constexpr int16_t kTokBundleId = 304;

enum TotalToken : int16_t {
  kTokBase = 211,
  kTokSpecial = 278,
  kTokDiscount = 160,
  kTokTotal = 206,
  kTokCod = 281,
  kTokDecval = 42,
  kTokAod = 173,
  kTokCalltag = 176,
  kTokSatdel = 76,
  kTokSatpu = 75,
  kTokAddhand = 367,
  kTokHaz = 275,
  kTokDest = 44,
};

// The packages of one rating: their trees (fetched again from the file for the verbs that work on
// one) and their records.
struct RatedUnit {
  // The four vectors run in parallel: index i is the same package in each. The members point into
  // the bundle, which must therefore stay in place while the unit is in use.
  std::vector<const TrnBundleMember*> members;
  std::vector<TransactionItemPtr> holders;
  std::vector<TransactionItem*> items;
  std::vector<UpsPackageRecord> records;
};

// For other verbs the rating only feeds the totals; no package is stored.
bool writes_back(int16_t verb) { return verb == kTrnVerbBand || verb == kTrnVerbEnd || verb == kTrnVerbRebundle; }

// END and REBUNDLE number every unit, BAND only those with a domestic service.
bool takes_bundle_id(int16_t verb, bool domestic) {
  if (verb == kTrnVerbEnd || verb == kTrnVerbRebundle) return true;
  return domestic && verb == kTrnVerbBand;
}

int16_t rate_unit(UpsRatingContext& context, TokenList* reply, int16_t verb, TransactionFile* file, RatedUnit& unit,
                  UpsRatingTotals& totals) {
  // All packages are fetched before any is rated, because the rating functions take the unit's
  // records as a whole.
  for (size_t i = 0; i < unit.members.size(); ++i) {
    TransactionItem* item = trn_fetch_for_verb(verb, file, *unit.members[i], unit.holders[i]);
    // The file's own status is preferred; 2 stands in when there is no file or it reports nothing.
    if (item == nullptr) return file != nullptr && file->last_status != 0 ? static_cast<int16_t>(file->last_status) : 2;
    unit.items[i] = item;
    unit.records[i] = ups_package_of(*item);
  }
  // The first package decides the shipper and the domestic test for the whole unit. The unit must
  // not be empty, which ups_rate_bundles ensures.
  const UpsPackageRecord& first = unit.records.front();
  size_t index = 0;
  int16_t status = foundation::shp_find_shipper(nullptr, first.shipper_id, 0, context.shippers, &index, 0);
  if (status != 0) return status;
  foundation::UpsShipperRecord shipper{};
  std::memcpy(&shipper, context.shippers->record(index), std::min<size_t>(context.shippers->record_size, sizeof shipper));
  const bool domestic = ups_is_domestic_service(first.service);
  status = domestic ? ups_rate_cwt_bundle(context, shipper, unit.records, verb)
                    : ups_rate_packages(context, shipper, unit.records, verb);
  if (status != 0) return status;
  for (const UpsPackageRecord& p : unit.records) totals.add_package(p);
  if (!writes_back(verb)) return 0;
  // One number is drawn per unit and shared by its packages, before any is stored, so a failure
  // here leaves them all unstored. BAND keeps the number out of the reply.
  if (takes_bundle_id(verb, domestic)) {
    int32_t bundle_id = 0;
    status = static_cast<int16_t>(trn_next_number(kTrnNumberBundleId, true, context.hub, bundle_id));
    if (status != 0) return status;
    if (verb != kTrnVerbBand) foundation::tok_add_long(reply, kTokBundleId, 0, bundle_id);
    for (UpsPackageRecord& p : unit.records) p.bundle_id = bundle_id;
  }
  // Each record is put back into its tree before the tree is stored. Packages go one by one, so on
  // status 50 those before the failing one have been stored.
  for (size_t i = 0; i < unit.items.size(); ++i) {
    ups_store_package(unit.records[i], *unit.items[i]);
    if (trn_store_for_verb(verb, file, *unit.members[i], *unit.items[i]) == 0) return 50;
  }
  return 0;
}

void release(int16_t verb, RatedUnit& unit) {
  for (TransactionItemPtr& holder : unit.holders) trn_release_for_verb(verb, holder);
}

RatedUnit unit_of(std::vector<const TrnBundleMember*> members) {
  RatedUnit unit;
  // The sizes are taken before members is moved from, as its size can't be relied on afterwards.
  unit.holders.resize(members.size());
  unit.items.resize(members.size());
  unit.records.resize(members.size());
  unit.members = std::move(members);
  return unit;
}

}  // namespace

void UpsRatingTotals::add_package(const UpsPackageRecord& p) {
  base += p.base_charge;
  accessorial += p.accessorial_charges;
  discount += p.discount;
  total += p.total;
  cod += p.cod_charge;
  declared_value += p.declared_charge;
  aod += p.aod_charge;
  calltag += p.calltag_charge;
  satdel += p.satdel_charge;
  satpu += p.satpu_charge;
  addhand += p.addhand_charge;
  haz += p.haz_charge;
  dest += p.dest_charge;
}

void UpsRatingTotals::add_to_reply(TokenList* reply) const {
  const std::pair<int16_t, int64_t> sums[] = {
      {kTokBase, base},       {kTokSpecial, accessorial}, {kTokDiscount, discount}, {kTokTotal, total},
      {kTokCod, cod},         {kTokDecval, declared_value}, {kTokAod, aod},       {kTokCalltag, calltag},
      {kTokSatdel, satdel},   {kTokSatpu, satpu},         {kTokAddhand, addhand}, {kTokHaz, haz},
      {kTokDest, dest},
  };
  for (const auto& [id, sum] : sums) {
    char text[kMoneyTextSize];
    // A sum beyond 32 bits is held at the limit instead of wrapping: 3000000000 becomes
    // 2147483647.
    ups_money_text(clamp_i32(sum), text);
    foundation::tok_add_string(reply, id, text);
  }
}

// The context only borrows the server's tables. name_address is static because the context keeps a
// pointer to it after the return.
UpsRatingContext ups_server_rating_context() {
  static LibraryNameAddress name_address;
  UpsRatingContext context;
  UpsServer& server = ups_server();
  context.resources = server.resources.get();
  context.shippers = &server.shippers;
  context.name_address = &name_address;
  context.postal_format = ups_library_postal_format;
  context.hub = server.hub;
  return context;
}

// The context is kept as a bare pointer and must outlive the callbacks; null makes
// ups_rate_bundles use the server's.
TrnCarrierCallbacks ups_carrier_callbacks(UpsRatingContext* context) {
  TrnCarrierCallbacks callbacks;
  callbacks.grouping = ups_bundle_package;
  callbacks.rating = ups_rate_bundles;
  callbacks.user = context;
  return callbacks;
}

uint16_t ups_rate_bundles(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundleList& bundles, void* user) {
  const UpsRatingContext server = user == nullptr ? ups_server_rating_context() : UpsRatingContext{};
  // Works on a copy, so changes to the context's own members don't reach the caller, though what
  // its pointers lead to is shared.
  UpsRatingContext context = user != nullptr ? *static_cast<UpsRatingContext*>(user) : server;
  if (context.resources == nullptr || context.shippers == nullptr) return 185;
  UpsRatingTotals totals;
  for (std::unique_ptr<TrnBundle>& bundle : bundles) {
    if (bundle->members.empty()) continue;
    std::vector<std::vector<const TrnBundleMember*>> units;
    // Three packages give one unit of three with the flag, three units of one without it.
    if ((bundle->flags & kBundleMultiPackage) != 0) {
      units.emplace_back();
      for (const TrnBundleMember& member : bundle->members) units.back().push_back(&member);
    } else {
      for (const TrnBundleMember& member : bundle->members) units.push_back({&member});
    }
    for (std::vector<const TrnBundleMember*>& members : units) {
      RatedUnit unit = unit_of(std::move(members));
      int16_t status = rate_unit(context, reply, verb, file, unit, totals);
      // Release comes before the status test so that a failed unit gives back what it fetched too.
      release(verb, unit);
      // The first failure ends the rating: no totals are sent, but units already stored stay so.
      if (status != 0) return static_cast<uint16_t>(status);
    }
  }
  totals.add_to_reply(reply);
  return 0;
}

}  // namespace ups
