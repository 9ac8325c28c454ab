// Message 3 of the summary manifest: the day, its shipper and pickup record, the spool job, the
// counting walk and the sections.
#include <cstring>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/server/print_spool.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_tags.h"
#include "pkgrecap/summary_document.h"
#include "pkgroll/ups_day.h"
#include "ups/data/ups_package_record.h"

namespace pkgrecap {
namespace {

// Runs the build from the day's set-up to the printed sections: it opens the spool, gives the
// document two empty count tables, fills them by walking the day's packages and passes the
// document to summary_print. The tables need their rows before the walk, because adding to a code
// without a row does nothing. A nonzero status from a step ends the build and is returned.
constexpr int16_t kPickupRecordField = 10;
constexpr int kPageFiles = 1;
constexpr int kMargin = 13;

// The two numbers at bytes 12 and 16 of the copied field (its 8-byte head included).
void read_pickup_record(SummaryDocument& document) {
  uint8_t field[1024] = {};
  // A day without this field still prints: has_pickup_record is not set here and the page head
  // leaves the number blank.
  if (trn_get_tagged_field(document.day, kPickupRecordField, field, sizeof field) != 1) return;
  document.has_pickup_record = true;
  std::memcpy(&document.pickup_book, field + 12, sizeof document.pickup_book);
  std::memcpy(&document.pickup_page, field + 16, sizeof document.pickup_page);
}

int16_t count_day(SummaryDocument& document, long* packages) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(document.day, tree, position); ok; ok = trn_get_next(document.day, tree, position)) {
    summary_count(document, fmtframe::frame_package_record<UpsPackageRecord>(*tree));
    ++*packages;
  }
  // The walk stops alike at its end and on a failed read, so last_status has to tell them apart.
  return static_cast<int16_t>(document.day.last_status);
}

}  // namespace

int16_t summary_build(SummaryDocument& document, TokenList* request, const foundation::FormatHostData* host) {
  if (int16_t status = pkgroll::ups_day_set_up(document, request, host, &document.ship_day, &document.shipper);
      status != 0)
    return status;
  read_pickup_record(document);
  if (int16_t status = fmtframe::frame_open_spool(document, kPageFiles, kSummaryLines, kMargin, kSummaryWidth);
      status != 0)
    return status;
  document.summary = SummaryTable::summary_codes();
  document.driver = SummaryTable::driver_codes();
  spool_end_page(document.spool);
  long packages = 0;
  if (int16_t status = count_day(document, &packages); status != 0) return status;
  // Tests the packages walked, not the table rows, since a service without a code adds to no row.
  if (packages == 0) return fmtframe::kStatusNothingToPrint;
  return summary_print(document);
}

}  // namespace pkgrecap
