/*
 * Sorts the packages of a list into bundles, one call for each package. The shipper's record and
 * the package's own fields decide whether it may share a bundle; if so, a byte key built from its
 * shipping and consignee fields finds the bundle with the same key. Packages that may not join all
 * gather in a single bundle without the multi-package flag. Bundles hold pointers to the items, so
 * the items must outlive them. The record copies to and from items are made here too.
 */
#include <cstring>

#include "ups/rating/ups_rating.h"
#include "ups/rating/ups_rating_rules.h"
#include "ups/rating/ups_services.h"

namespace ups {

namespace {

constexpr uint32_t kBundleMultiPackage = 0x0001;

template <typename T>
void put(std::vector<uint8_t>& key, T value) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
  key.insert(key.end(), bytes, bytes + sizeof value);
}

// Pads with zeros to the full field size. Bytes left behind a text's closing zero therefore cannot
// make equal texts differ, and every field starts at the same offset in each key, so "AB" and "C"
// cannot pass for "A" and "BC".
void put_text(std::vector<uint8_t>& key, const char* text, size_t size) {
  size_t length = strnlen(text, size);
  key.insert(key.end(), text, text + length);
  key.insert(key.end(), size - length, 0);
}

// Shipments go together only when all of these are the same.
std::vector<uint8_t> grouping_key(const UpsPackageRecord& p) {
  std::vector<uint8_t> key;
  put(key, p.ship_date);
  put(key, p.shipper_id);
  put(key, p.service);
  put(key, p.paytype);
  put(key, p.consignee.country_id);
  put_text(key, p.rcpid, sizeof p.rcpid);
  put_text(key, p.consignee.company, sizeof p.consignee.company);
  put_text(key, p.consignee.address1, sizeof p.consignee.address1);
  put_text(key, p.consignee.address2, sizeof p.consignee.address2);
  put_text(key, p.consignee.city, sizeof p.consignee.city);
  put_text(key, p.consignee.state, sizeof p.consignee.state);
  put_text(key, p.consignee.postal, sizeof p.consignee.postal);
  put(key, p.document);
  put(key, p.satdel);
  put(key, p.satpu);
  put(key, p.tpb);
  put(key, p.consignee_billing);
  return key;
}

bool given(const char* text, size_t size) {
  for (size_t i = 0; i < size && text[i] != 0; ++i)
    if (text[i] != ' ') return true;
  return false;
}

// A package needs a known receiver, either a receiver id or both street and city; otherwise blank
// consignees would all look alike and be grouped together. Domestic services must then qualify for
// hundredweight, while other services may join with anything but a letter.
bool may_join(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& p) {
  bool identified = given(p.rcpid, sizeof p.rcpid) ||
                    (given(p.consignee.address1, sizeof p.consignee.address1) && given(p.consignee.city, sizeof p.consignee.city));
  if (!identified) return false;
  return ups_is_domestic_service(p.service) ? ups_cwt_eligible(shipper, p) : p.pkg_type != kUpsPkgLetter;
}

}  // namespace

UpsPackageRecord ups_package_of(const TransactionItem& item) {
  UpsPackageRecord package{};
  std::span<const uint8_t> bytes = item.bytes();
  std::memcpy(&package, bytes.data(), std::min(bytes.size(), sizeof package));
  return package;
}

void ups_store_package(const UpsPackageRecord& package, TransactionItem& item) {
  std::span<uint8_t> bytes = item.bytes();
  // The item's own header stays: its length and link are the manager's.
  const size_t from = sizeof(ItemHeader);
  // The size test keeps the subtraction below from wrapping around for an item shorter than its
  // header. Source and target skip the same number of bytes, so the fields stay aligned.
  if (bytes.size() > from)
    std::memcpy(bytes.data() + from, reinterpret_cast<const uint8_t*>(&package) + from,
                std::min(bytes.size(), sizeof package) - from);
}

uint16_t ups_bundle_package(TransactionItem& item, uint32_t position, TrnBundleList& bundles, void* user) {
  const UpsRatingContext context =
      user != nullptr ? *static_cast<const UpsRatingContext*>(user) : ups_server_rating_context();
  const UpsPackageRecord package = ups_package_of(item);
  size_t index = 0;
  int16_t status = foundation::shp_find_shipper(nullptr, package.shipper_id, 0, context.shippers, &index, 0);
  if (status != 0) return static_cast<uint16_t>(status);
  foundation::UpsShipperRecord shipper{};
  // Copies no more than the table's record size into a zeroed record, so fields that a shorter
  // table record lacks read as 0.
  std::memcpy(&shipper, context.shippers->record(index),
              std::min<size_t>(context.shippers->record_size, sizeof shipper));
  const bool joins = may_join(shipper, package);
  std::vector<uint8_t> key = joins ? grouping_key(package) : std::vector<uint8_t>();
  for (std::unique_ptr<TrnBundle>& bundle : bundles) {
    const bool multi = (bundle->flags & kBundleMultiPackage) != 0;
    // A joining package needs a flagged bundle with an equal key; any other takes the first
    // unflagged bundle and ignores the key, which is empty there.
    if (joins ? (multi && bundle->key == key) : !multi) {
      bundle->members.push_back({&item, position});
      return 0;
    }
  }
  auto bundle = std::make_unique<TrnBundle>();
  bundle->flags = joins ? kBundleMultiPackage : 0;
  bundle->key = std::move(key);
  bundle->members.reserve(100);
  bundle->members.push_back({&item, position});
  bundles.push_back(std::move(bundle));
  return 0;
}

}  // namespace ups
