// The child items of a UPS package (hazardous materials and third-party billing) and the item
// type table of the rate server's Transaction Manager files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_shipments.h"
#include "ups/data/ups_package_record.h"

namespace ups {

inline constexpr int16_t kItemTypeHazardous = 1;
inline constexpr int16_t kItemTypeThirdParty = 2;

#pragma pack(push, 1)
struct UpsHazardousItem {
  ItemHeader header;
  char hazclass[23];
  char hazid[9];
  char label[31];
  char name[121];
  char group[5];
  char mass[8];
  uint16_t cargo_only;
  uint8_t reserved[1];
};
struct UpsThirdPartyItem {
  ItemHeader header;
  uint8_t address[233];  // the standard address record without its 2 bytes of padding
  char account[11];
};
#pragma pack(pop)
static_assert(sizeof(UpsHazardousItem) == 208);
static_assert(offsetof(UpsHazardousItem, cargo_only) == 205);
static_assert(sizeof(UpsThirdPartyItem) == 252);

// The package, its two child items, the customs details and a commodity line.
inline constexpr ItemTypeEntry kUpsItemTypes[] = {
    {kItemTypePackage, sizeof(UpsPackageRecord)},
    {kItemTypeHazardous, sizeof(UpsHazardousItem)},
    {kItemTypeThirdParty, sizeof(UpsThirdPartyItem)},
    {kItemTypeExportDetail, sizeof(ItemHeader) + sizeof(ExportDetailData)},
    {kItemTypeCommodityLine, sizeof(ItemHeader) + sizeof(CommodityLineData)}};

inline std::span<const ItemTypeEntry> ups_item_types() { return kUpsItemTypes; }

}  // namespace ups
