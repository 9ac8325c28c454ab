/*
 * Translates between a package's flat record bytes and the DhlPackage that rating works on, and
 * fills a package from request tokens. Some fields lie in areas the record type calls reserved;
 * kPlaces maps each such area to its place in DhlPackageExtra, and loading and storing both walk
 * that one table. A caller loads, changes the package and stores it back; the item header is left
 * out of the store.
 */
#include "expquote/rating/dhl_package.h"

#include <algorithm>
#include <cstring>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_fields.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

// Where each extra field lies in the record.
struct Place {
  size_t at;
  size_t extra_offset;
  size_t size;
};
// One entry may carry a run of neighbouring fields: the first copies 6 bytes although pay_type
// takes only 2. The order and padding of DhlPackageExtra from each named field on must therefore
// match the record bytes.
constexpr Place kPlaces[] = {
    {30, offsetof(DhlPackageExtra, pay_type), 6},      {38, offsetof(DhlPackageExtra, commitment), 2},
    {44, offsetof(DhlPackageExtra, arrive), 4},        {52, offsetof(DhlPackageExtra, rcpid), 25},
    {164, offsetof(DhlPackageExtra, invoice), 21},     {140, offsetof(DhlPackageExtra, apt), 4},
    {156, offsetof(DhlPackageExtra, billable), 4},     {468, offsetof(DhlPackageExtra, base), 12},
    {484, offsetof(DhlPackageExtra, aod_charge), 16},
};

// Ties the offsets in kPlaces to the record type, so a shifted reserved area stops the build
// instead of overwriting other fields.
static_assert(offsetof(foundation::DhlPackageRecord, reserved_30) == 30);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_38) == 38);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_44) == 44);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_52) == 52 && 52 + 25 <= 81);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_164) == 164);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_140) == 140);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_156) == 156);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_468) == 468);
static_assert(offsetof(foundation::DhlPackageRecord, reserved_484) == 484);

using namespace foundation::token_fields;

}  // namespace

DhlPackage dhl_package_of(std::span<const uint8_t> bytes) {
  DhlPackage package;
  // Bytes shorter than the record fill only its front; the rest keeps its initial value.
  std::memcpy(&package.record, bytes.data(), std::min(bytes.size(), sizeof package.record));
  auto* extra = reinterpret_cast<uint8_t*>(&package.extra);
  for (const Place& place : kPlaces) {
    // An extra field is taken whole or not at all, so a short record cannot leave half a value.
    if (place.at + place.size <= bytes.size()) std::memcpy(extra + place.extra_offset, bytes.data() + place.at, place.size);
  }
  return package;
}

void dhl_store_package(const DhlPackage& package, std::span<uint8_t> bytes) {
  // Merged in a copy because the package is const; the extras go over the record's reserved areas,
  // which may hold older values.
  DhlPackage merged = package;
  auto* record = reinterpret_cast<uint8_t*>(&merged.record);
  const auto* extra = reinterpret_cast<const uint8_t*>(&package.extra);
  for (const Place& place : kPlaces) std::memcpy(record + place.at, extra + place.extra_offset, place.size);
  // The header bytes in the target stay as they are, whatever the package's record holds there. A
  // target no longer than the header is left untouched.
  const size_t from = sizeof(ItemHeader);
  const size_t size = std::min(bytes.size(), sizeof merged.record);
  if (size > from) std::memcpy(bytes.data() + from, record + from, size - from);
}

DhlPackage dhl_package_of(const TransactionItem& item) { return dhl_package_of(item.bytes()); }

void dhl_store_package(const DhlPackage& package, TransactionItem& item) { dhl_store_package(package, item.bytes()); }

void dhl_read_package_tokens(TokenList* request, DhlPackage& package) {
  foundation::DhlPackageRecord& r = package.record;
  DhlPackageExtra& x = package.extra;
  read_text(request, TOKEN_APT, x.apt, 3);
  int32_t cents = -1;
  // Kept in whole dollars, as the documents read it.
  if (foundation::tok_get_long(request, TOKEN_DECVAL, 0, 2, kRoundUp, &cents) != 0) r.declared_value = (cents + 99) / 100;
  read_ushort(request, TOKEN_HEIGHT, r.height);
  read_ushort(request, TOKEN_LENGTH, r.length);
  read_ushort(request, TOKEN_WIDTH, r.width);
  read_short(request, TOKEN_PAYTYPE, x.pay_type);
  read_short(request, TOKEN_PKGTYPE, r.packaging);
  read_text(request, TOKEN_RCPID, x.rcpid, 20);
  read_text(request, TOKEN_REF, r.reference, 40);
  read_flag(request, TOKEN_SATDEL, r.saturday_delivery);
  read_short(request, TOKEN_SERVICE, r.service);
  read_long(request, TOKEN_SHIPDATE, 0, r.ship_date);
  read_long(request, TOKEN_WEIGHT, 3, r.weight);
  read_flag(request, TOKEN_AOD, x.aod);
  // Goes through a uint16_t holding the present value as 0 or 1, because the record's field is
  // signed while the flag is read unsigned.
  uint16_t documents = r.documents != 0;
  read_flag(request, TOKEN_DOCUMENT, documents);
  r.documents = static_cast<int16_t>(documents);
  read_short(request, TOKEN_SHIPPER, r.shipper_id);
  read_text(request, TOKEN_INVOICE, x.invoice, 20);
  read_flag(request, TOKEN_DONTBAND, r.dontband);
  if (foundation::tok_get(request, TOKEN_RCPNA, 0) != 0) {
    // Read into a cleared record and assigned whole, so a new address keeps no leftovers of the
    // old one and a failed read leaves the old one in place.
    StandardAddressRecord consignee{};
    if (foundation::na_token_get(request, TOKEN_RCPNA, 0, reinterpret_cast<AddressRecord*>(&consignee)) != 0) {
      r.consignee = consignee;
    }
  }
  read_flag(request, TOKEN_TPB, x.tpb);
}

void dhl_read_list_defaults(TokenList* request, std::span<uint8_t> state) {
  DhlPackage package = dhl_package_of(state);
  dhl_read_package_tokens(request, package);
  std::vector<uint8_t> bytes(sizeof package.record, 0);
  // The state's own bytes go in first because dhl_store_package skips the header; without this the
  // copy back would zero it.
  std::memcpy(bytes.data(), state.data(), std::min(state.size(), bytes.size()));
  dhl_store_package(package, bytes);
  std::memcpy(state.data(), bytes.data(), std::min(state.size(), bytes.size()));
}

}  // namespace dhl
