// The walk of the waybill's shipment.
#include "waybill_summary.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/tm/tm_packages.h"
#include "foundation/tm/tm_request_shipments.h"
#include "ups/rating/ups_services.h"
#include "waybill_text.h"

namespace pkgnote {
namespace {

// Gathers one shipment into a WaybillSummary by walking its packages. gather_waybill finds the
// bundle and starts the walk, which calls visit for the packages; visit checks the service, takes
// the shipper and a copy from the first package, adds up the totals and passes the package to
// gather_items for its customs details and commodity lines. All of them write to the caller's
// summary, which is meant for use only when the status is 0.
constexpr uint16_t kWorldwideWaybills = 0x0002;  // shipper options bit 1

// Travels through the walk as an untyped pointer and gives visit the host and the caller's
// summary, held by reference.
struct Walk {
  const foundation::FormatHostData* host;
  WaybillSummary& summary;
  int16_t packages = 0;
};

void keep_instruction(WaybillSummary& summary, const std::string& text) {
  auto& kept = summary.instructions;
  if (text.empty()) return;
  if (std::find(kept.begin(), kept.end(), text) != kept.end()) return;
  // New texts go to the front and the oldest falls off the end: A, B, C, D leaves D, C, B. A
  // repeat of a kept text is skipped and does not move it forward.
  kept.insert(kept.begin(), text);
  if (kept.size() > kKeptInstructions) kept.pop_back();
}

void gather_items(const TransactionFile& file, TransactionItem& package, WaybillSummary& summary) {
  TransactionItem* item = nullptr;
  if (trn_get_item(file, package, kItemTypeExportDetail, &item)) {
    const auto detail = trn_item_data<ExportDetailData>(*item);
    summary.customs_value += detail.customs_value;
    keep_instruction(summary, trimmed(text_of(detail.special_instructions)));
    summary.description.take(trimmed(text_of(detail.package_description)));
    summary.destination.take(detail.destination_country);
  }
  // Cleared so that the search for commodity lines does not start from the export detail found
  // above. The loop then passes each line back in to get the next one.
  item = nullptr;
  while (trn_get_item(file, package, kItemTypeCommodityLine, &item)) {
    const auto line = trn_item_data<CommodityLineData>(*item);
    summary.origin.take(line.country_of_manufacture);
    // Trimming turns a field of blanks into an empty text, which take ignores, so a line without a
    // code does not spoil the agreement of the others.
    summary.harmonized_code.take(trimmed(text_of(line.harmonized_code)));
    summary.license.take(trimmed(text_of(line.license)));
    summary.eccn.take(trimmed(text_of(line.eccn)));
    summary.license_expiry.take(line.expiry_date);
  }
}

uint16_t visit(TransactionItem& package, int16_t position, void* user) {
  Walk& walk = *static_cast<Walk*>(user);
  WaybillSummary& summary = walk.summary;
  const auto record = fmtframe::frame_package_record<UpsPackageRecord>(package);
  // Tested for each visited package, not just the first, and before anything of that package is
  // added.
  if (ups::ups_is_domestic_service(record.service)) return fmtframe::kStatusNothingToPrint;
  // The shipper is looked up and its options tested once, for the first package; the later ones
  // are not compared with it.
  if (position == 1) {
    const uint8_t* shipper = nullptr;
    if (int16_t status = fmtframe::frame_find_shipper(walk.host, nullptr, record.shipper_id, &shipper); status != 0)
      return static_cast<uint16_t>(status);
    std::memcpy(&summary.shipper, shipper, sizeof summary.shipper);
    if ((summary.shipper.options & kWorldwideWaybills) == 0) return fmtframe::kStatusNothingToPrint;
    // A copy with its items, because the form still reads the export details and third party from
    // it after the walk.
    summary.first = trn_copy_package(package);
    summary.first_record = record;
  }
  summary.weight += record.weight;
  summary.billed_weight += record.billable_weight;
  summary.declared_value += record.declared_value;
  // The flag starts true, and a single package without documents clears it for good.
  if (record.document == 0) summary.every_package_documents = false;
  gather_items(*walk.host->transactions, package, summary);
  return 0;
}

}  // namespace

int16_t gather_waybill(TokenList* request, const foundation::FormatHostData* host, WaybillSummary& summary) {
  int32_t bundle = 0;
  // The bundle is read before the host is tested, so a request without one gets that status even
  // when there is no host.
  if (int16_t status = fmtframe::frame_request_bundle(request, &bundle); status != 0) return status;
  if (host == nullptr || host->transactions == nullptr) return fmtframe::kStatusUnexpectedContent;
  Walk walk{host, summary};
  const uint16_t status =
      trn_walk_bundle(*host->transactions, bundle, offsetof(UpsPackageRecord, package_m), visit, &walk);
  // A refusal may come after some packages were added. The first package is released, but the
  // totals and texts gathered so far remain, so a summary should not be reused for another walk.
  if (status != 0) summary.first.reset();
  return static_cast<int16_t>(status);
}

}  // namespace pkgnote
