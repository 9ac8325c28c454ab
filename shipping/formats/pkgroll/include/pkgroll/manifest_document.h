// The context of one manifest, from message 3 to message 5: the closed day and the spool job of
// every day document, the document kind, the shipper, the pickup record number and the two
// totals blocks (a running subtotal and the grand total).
#pragma once

#include <cstdint>

#include "formats/frame/day_document.h"
#include "foundation/base/date.h"
#include "foundation/tables/shipper_record.h"
#include "pkgroll/manifest_categories.h"

struct TokenList;

namespace pkgroll {

enum ManifestKind : int16_t {
  kStandardManifest = 1,
  kHundredweightManifest = 2,
  kGroundSaverManifest = 3,
};

inline constexpr int kStandardWidth = 126;
inline constexpr int kHundredweightWidth = 128;
inline constexpr int kManifestLines = 58;

// 37 signed 32-bit counters.
struct ManifestTotals {
  int32_t category_packages[kCategoryCount];
  int32_t packages;
  int32_t pounds;
  int32_t residential;
  int32_t cod_packages;
  int32_t additional_handling;
  int32_t category_charges[kCategoryCount];
  int32_t charges;
  int32_t cod_charges;
  int32_t declared_units;
  int32_t declared_charges;
};
static_assert(sizeof(ManifestTotals) == 37 * 4);

// What a page head shows besides the day and the shipper: the title, up to three heading lines
// (the first null ends them) and whether it numbers the page.
struct PageHead {
  const char* title = "";
  const char* headings[3] = {};
  bool page_number = true;
};

struct ManifestDocument : fmtframe::DayDocument {
  int16_t kind = kStandardManifest;
  bool hundredweight = false;
  foundation::DateLong ship_day = 0;  // of the file's name
  foundation::UpsShipperRecord shipper{};
  char pickup_number[15] = {};
  ManifestTotals subtotal{};
  ManifestTotals total{};
  PageHead head{};  // of the section being printed, which a full page repeats

  int width() const { return hundredweight ? kHundredweightWidth : kStandardWidth; }
  // The shipper number the document prints: the hundredweight one on document 2.
  const char* shipper_number() const { return hundredweight ? shipper.cwt_account : shipper.account; }
  bool net_charges() const { return shipper.discounted_manifest != 0; }
};

// Message 3's set-up: the kind, the closed day named by 118 ID (a closed UPS file in the current
// directory, else 3), its shipper and its pickup record number. 0 or the first failure.
int16_t manifest_set_up(ManifestDocument& document, int16_t kind, TokenList* request,
                        const foundation::FormatHostData* host);

// The builders: 0, or 45, 50 or 180.
int16_t build_standard_manifest(ManifestDocument& document);
int16_t build_hundredweight_manifest(ManifestDocument& document);

// What the three exports call with their kind: the messages of a format module.
int16_t doc_manifest_dispatch(int16_t kind, int16_t message, TokenList* request, TokenList* reply, void** slot,
                              void* host_data);

}  // namespace pkgroll
