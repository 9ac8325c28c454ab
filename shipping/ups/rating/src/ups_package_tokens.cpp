/*
 * Carries the tokens of a request into a package: plain fields and the consignee into its record,
 * hazardous and third-party details into child items of its tree. The record can be given as a
 * struct or as raw bytes; the byte form copies to a struct, calls the other and copies back.
 * Children are handled apart by ups_read_package_children, which needs the transaction file to
 * look up or add them.
 */
#include "ups/rating/ups_package_tokens.h"

#include <algorithm>
#include <cstring>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_fields.h"
#include "foundation/ipc/token_stubs.h"
#include "ups/data/ups_package_items.h"

namespace ups {

namespace {

// Returned when a child can be neither found nor added, or is smaller than the struct it should
// hold.
constexpr int16_t kStatusChildNotAdded = 250;

// The last nine ids, from kTokHazClass on, are read into child items. kTokHaz and kTokTpb are
// flags of the record itself.
enum PackageToken : int16_t {
  kTokCodAmount = 36, kTokCodType = 37, kTokDecval = 42, kTokHeight = 47, kTokLength = 53, kTokWidth = 89,
  kTokPaytype = 60, kTokPkgtype = 65, kTokRcpid = 68, kTokRef = 74, kTokSatdel = 76, kTokService = 78,
  kTokShipdate = 80, kTokWeight = 88, kTokAod = 173, kTokAodSig = 175, kTokAodAlt = 284, kTokCalltag = 176,
  kTokDocument = 186, kTokShipper = 220, kTokInvoice = 247, kTokAodNum = 248, kTokHaz = 275, kTokOversize = 280,
  kTokCodInst = 283, kTokCodAlt = 285, kTokCodNum = 286, kTokDontband = 311, kTokRcpna = 331, kTokCbid = 365,
  kTokAddhand = 367, kTokRcpacct = 397, kTokTpb = 399, kTokCalltagNum = 435,
  kTokHazClass = 251, kTokHazId = 252, kTokHazLab = 253, kTokHazName = 254, kTokHazGroup = 343,
  kTokHazMass = 344, kTokHazCargo = 345, kTokTpbna = 400, kTokTpbacct = 401,
};

using namespace foundation::token_fields;

bool has(TokenList* list, int16_t id) { return foundation::tok_get(list, id, 0) != 0; }

}  // namespace

void ups_read_package_tokens(TokenList* request, UpsPackageRecord& r) {
  read_long(request, kTokCodAmount, 2, r.cod_amount);
  read_short(request, kTokCodType, r.cod_type);
  read_long(request, kTokDecval, 0, r.declared_value);
  read_ushort(request, kTokHeight, r.height);
  read_ushort(request, kTokLength, r.length);
  read_ushort(request, kTokWidth, r.width);
  read_short(request, kTokPaytype, r.paytype);
  read_short(request, kTokPkgtype, r.pkg_type);
  read_text(request, kTokRcpid, r.rcpid, 20);
  read_text(request, kTokRef, r.ref, 40);
  read_flag(request, kTokSatdel, r.satdel);
  read_short(request, kTokService, r.service);
  read_long(request, kTokShipdate, 0, r.ship_date);
  read_long(request, kTokWeight, 3, r.weight);
  read_flag(request, kTokAod, r.aod);
  read_flag(request, kTokAodSig, r.aod_sig);
  read_flag(request, kTokAodAlt, r.aod_alt);
  read_flag(request, kTokCalltag, r.calltag);
  read_flag(request, kTokDocument, r.document);
  read_short(request, kTokShipper, r.shipper_id);
  read_text(request, kTokInvoice, r.invoice, 20);
  read_text(request, kTokAodNum, r.aod_num, 11);
  read_flag(request, kTokHaz, r.haz);
  read_flag(request, kTokOversize, r.oversize);
  read_text(request, kTokCodInst, r.cod_inst, 20);
  read_flag(request, kTokCodAlt, r.cod_alt);
  read_text(request, kTokCodNum, r.cod_num, 24);
  read_flag(request, kTokDontband, r.dontband);
  // The address is read into a zeroed local and replaces the consignee as a whole only when
  // na_token_get returns other than 0; otherwise the former consignee stays.
  if (has(request, kTokRcpna)) {
    StandardAddressRecord consignee{};
    if (foundation::na_token_get(request, kTokRcpna, 0, reinterpret_cast<AddressRecord*>(&consignee)) != 0)
      r.consignee = consignee;
  }
  read_text(request, kTokCbid, r.cbid, 11);
  read_flag(request, kTokAddhand, r.addhand);
  read_text(request, kTokRcpacct, r.rcpacct, 10);
  read_flag(request, kTokTpb, r.tpb);
  read_text(request, kTokCalltagNum, r.calltag_num, 12);
}

// Going through a local struct spares the bytes any alignment demand. Loading it first keeps the
// fields that no token sets, such as the zone. A span that is too short is left as it is, without
// a status.
void ups_read_package_tokens(TokenList* request, std::span<uint8_t> record) {
  if (record.size() < sizeof(UpsPackageRecord)) return;
  UpsPackageRecord package;
  std::memcpy(&package, record.data(), sizeof package);
  ups_read_package_tokens(request, package);
  std::memcpy(record.data(), &package, sizeof package);
}

// The two parts run one after the other, so when the third-party part returns 250, the hazardous
// child may already have been changed.
int16_t ups_read_package_children(TokenList* request, const TransactionFile& file, TransactionItem& package) {
  const int16_t hazardous_tokens[] = {kTokHazClass, kTokHazId, kTokHazLab, kTokHazName, kTokHazGroup, kTokHazMass, kTokHazCargo};
  // One of these tokens is enough, even the cargo flag alone; without any of them no hazardous
  // child is looked up or added.
  if (std::any_of(std::begin(hazardous_tokens), std::end(hazardous_tokens), [&](int16_t id) { return has(request, id); })) {
    // An existing child is looked for before one is added, so a repeated request edits the same
    // child rather than adding a second.
    TransactionItem* child = trn_child(file, package, kItemTypeHazardous, false, nullptr);
    if (child == nullptr) child = trn_child(file, package, kItemTypeHazardous, true, nullptr);
    // The size is checked before the copy below, which reads a full UpsHazardousItem from the
    // child's bytes.
    if (child == nullptr || child->bytes().size() < sizeof(UpsHazardousItem)) return kStatusChildNotAdded;
    UpsHazardousItem item;
    std::memcpy(&item, child->bytes().data(), sizeof item);
    read_text(request, kTokHazClass, item.hazclass, 22);
    read_text(request, kTokHazId, item.hazid, 8);
    read_text(request, kTokHazLab, item.label, 30);
    read_text(request, kTokHazName, item.name, 120);
    read_text(request, kTokHazGroup, item.group, 4);
    read_text(request, kTokHazMass, item.mass, 7);
    // The local starts with the stored flag, so that writing it back changes nothing unless
    // read_flag does.
    uint16_t cargo_only = item.cargo_only;  // the packed field lies at an odd offset
    read_flag(request, kTokHazCargo, cargo_only);
    item.cargo_only = cargo_only;
    // Only the part behind the header is written back; the child's header in the tree stays as it
    // is.
    std::memcpy(child->bytes().data() + sizeof(ItemHeader), reinterpret_cast<uint8_t*>(&item) + sizeof(ItemHeader),
                sizeof item - sizeof(ItemHeader));
  }
  if (has(request, kTokTpbna) || has(request, kTokTpbacct)) {
    TransactionItem* child = trn_child(file, package, kItemTypeThirdParty, false, nullptr);
    if (child == nullptr) child = trn_child(file, package, kItemTypeThirdParty, true, nullptr);
    if (child == nullptr || child->bytes().size() < sizeof(UpsThirdPartyItem)) return kStatusChildNotAdded;
    UpsThirdPartyItem item;
    std::memcpy(&item, child->bytes().data(), sizeof item);
    if (has(request, kTokTpbna)) {
      StandardAddressRecord address{};
      // Unlike the consignee, this address starts from the stored one. Only sizeof item.address
      // bytes go in and out, so the local struct serves as a work area for na_token_get.
      std::memcpy(&address, item.address, sizeof item.address);
      if (foundation::na_token_get(request, kTokTpbna, 0, reinterpret_cast<AddressRecord*>(&address)) != 0)
        std::memcpy(item.address, &address, sizeof item.address);
    }
    // The account is read whether or not an address came, since either token alone leads here.
    read_text(request, kTokTpbacct, item.account, 10);
    std::memcpy(child->bytes().data() + sizeof(ItemHeader), reinterpret_cast<uint8_t*>(&item) + sizeof(ItemHeader),
                sizeof item - sizeof(ItemHeader));
  }
  return 0;
}

}  // namespace ups
