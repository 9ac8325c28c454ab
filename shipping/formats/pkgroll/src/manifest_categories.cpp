// The fourteen categories in their printed order.
#include "pkgroll/manifest_categories.h"

#include "ups/data/ups_package_record.h"

namespace pkgroll {
namespace {

// Byte 385 holds bits 0 to 7 of the zone structure, byte 386 bits 8 to 15.
constexpr uint16_t byte385(int bit) { return static_cast<uint16_t>(1u << bit); }
// The bit counts within its own byte, so the shift adds 8: byte386(0) is 256, while byte385(5) is
// 32.
constexpr uint16_t byte386(int bit) { return static_cast<uint16_t>(1u << (8 + bit)); }

}  // namespace

// The position in this table is the category number that manifest_category returns and the totals
// arrays are indexed by, so rows and return values must be reordered together.
const ManifestCategory kManifestCategories[kCategoryCount] = {
    {"Ground Pkgs.", 101, 105, 0},
    {"Standard to Canada Pkgs.", 200, 0, 0},
    {"3 Day Select Pkgs.", 161, 162, 0},
    {"2nd Day Air Pkgs.", 141, 142, byte385(5)},
    {"2nd Day Air Ltrs.", 141, 0, byte385(4)},
    {"2nd Day Air A.M. Pkgs.", 151, 152, byte386(0)},
    {"2nd Day Air A.M. Ltrs.", 151, 0, byte385(7)},
    {"Next Day Air Pkgs.", 121, 122, byte385(1)},
    {"Next Day Air Ltrs.", 121, 0, byte385(0)},
    {"Next Day Air Saver Pkgs.", 181, 182, byte385(3)},
    {"Next Day Air Saver Ltrs.", 181, 0, byte385(2)},
    {"Worldwide Express Pkgs.", 203, 0, 0},
    {"Worldwide Express Ltrs.", 203, 0, 0},
    {"Worldwide Expedited Pkgs.", 204, 0, 0},
};

// Packaging matters only for services with a separate letter row: service 2 gives 8 for a letter
// and 7 otherwise, while service 12 gives 13 either way.
int manifest_category(int16_t service, int16_t packaging) {
  const bool letter = packaging == kUpsPkgLetter;
  switch (service) {
    case 1: return 0;
    case 10: return 1;
    case 8: return 2;
    case 4: return letter ? 4 : 3;
    case 25: return letter ? 6 : 5;
    case 2: return letter ? 8 : 7;
    case 3: return letter ? 10 : 9;
    case 11:
    case 13: return letter ? 12 : 11;
    case 12:
    case 14: return 13;
    default: return -1;
  }
}

// A category whose bit is 0 gives false for every shipper. With a zone structure of 2, only Next
// Day Air packages, bit 1, are single-zone.
bool manifest_single_zones(const foundation::UpsShipperRecord& shipper, const ManifestCategory& category) {
  return (shipper.zone_structure & category.zone_bit) != 0;
}

}  // namespace pkgroll
