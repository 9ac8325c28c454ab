// The DHL manifest of one closed day: its context, kept in the document slot from message 3 to
// message 5, and the parts that fill its spool job.
#pragma once

#include <cstdint>

#include "formats/frame/day_document.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "manifest_texts.h"
#include "report_writer.h"

namespace exproll {

// Shipment types (0 to 2) and service types (3 to 7), as the summary counts them.
enum ManifestType : int {
  kTypeDocument = 0,
  kTypeWorldwidePackage = 1,
  kTypeExpressDocument = 2,
  kTypePackageCharge = 3,
  kTypeSaturday = 4,
  kTypeInsurance = 5,
  kTypeSignature = 6,
  kTypeDutyPaid = 7,
};
inline constexpr int kShipmentTypes = 3;
inline constexpr int kServiceTypes = 5;

extern const char* const kTypeNames[kShipmentTypes + kServiceTypes];
extern const char* const kTypeCodes[kShipmentTypes];

struct ShipmentTotals {
  long shipments = 0;
  long pieces = 0;
  long weight = 0;  // pounds
  long net = 0;     // cents
};

struct ServiceTotals {
  long count = 0;
  long amount = 0;  // cents
};

struct Manifest : fmtframe::DayDocument {
  foundation::DhlShipperRecord shipper{};
  char heading_date[32] = {};
  char invoice[64] = {};
  ShipmentTotals shipment_totals[kShipmentTypes];
  ServiceTotals service_totals[kServiceTypes];
  ManifestTexts texts;
};

enum class PageKind { kDetail, kRemittance, kSummary };

// Message 3: the set-up and the whole report. 0 or the first failure.
int16_t build_manifest(Manifest& manifest, TokenList* request, const foundation::FormatHostData* host);

void write_page_head(Manifest& manifest, ReportWriter& out, PageKind kind);
// One block per shipment of the sorted package list at list_path, then the account's total.
int16_t write_details(Manifest& manifest, ReportWriter& out, const char* list_path);
void write_remittance(Manifest& manifest, ReportWriter& out);
void write_summary(Manifest& manifest, ReportWriter& out);

}  // namespace exproll
