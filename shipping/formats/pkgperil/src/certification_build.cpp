// Message 3 of the certification: the day, the spool job, the walk over the day's packages and
// the certification text.
#include <array>
#include <cstdio>
#include <string>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "foundation/server/print_spool.h"
#include "foundation/tm/tm_records.h"
#include "pkgperil/certification.h"
#include "pkgperil/hazardous_item.h"
#include "pkgroll/ups_day.h"

namespace pkgperil {
namespace {

// Writes one day's report into a print spool, from the request to the closing page. The day set-up
// comes first, for it opens the way to the packages and supplies the shipper and date that the
// page head prints; the spool is opened next with the page length taken from the request. The walk
// then writes three lines for each hazardous package and counts them, and the fixed text follows.
// Any failing step ends the build with its status.
constexpr int kPageFiles = 1;
constexpr int kMargin = 0;
// Six lines, counting the empty ones; with the eight of the page head they make up the 14 of
// kPageLinesKept, so a longer text needs a larger constant. Neighbouring literals without a comma
// join into one line.
constexpr const char* kCertification[] = {
    "",
    "  CERTIFICATION:  This is to certify that the above materials are properly classified, described, packaged, "
    "marked,",
    "                  and labeled, and are in proper condition for transportation, according to the applicable "
    "regulations",
    "                  of the Department of Transportation.",
    "",
    "                  Shipper's Signature _______________________________________________    Date "
    "_____/_____/_________",
};

bool write(CertificationDocument& document, const std::string& line) {
  std::snprintf(spool_line_buffer(document.spool), kSpoolLineSize, "%s", line.c_str());
  return spool_write_line(document.spool) == 1;
}

// The day's packages in key order; *listed counts the hazardous ones written. 0, 50, or the
// file's status.
int16_t list_packages(CertificationDocument& document, int* listed) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  bool headed = false;
  for (int ok = trn_get_from(document.day, tree, position); ok; ok = trn_get_next(document.day, tree, position)) {
    // The head waits for the first package, hazardous or not, so a day without packages gets none.
    if (!headed) {
      if (int16_t status = certification_page_head(document); status != 0) return status;
      headed = true;
    }
    const auto package = fmtframe::frame_package_record<UpsPackageRecord>(*tree);
    ups::UpsHazardousItem item{};
    // The flag alone is not enough: a package marked hazardous but without the item is passed over
    // and not counted.
    if (package.haz == 0 || !read_hazardous_item(document.day, *tree, &item)) continue;
    // The three lines go together; only a page already full starts a new head.
    if (spool_page_full(document.spool))
      if (int16_t status = certification_page_head(document); status != 0) return status;
    for (const std::string& line : certification_lines(package, item))
      if (!write(document, line)) return fmtframe::kStatusWriteFailed;
    ++*listed;
  }
  // The loop ends in the same way after the last package and on a read error; the file's status
  // tells them apart.
  return static_cast<int16_t>(document.day.last_status);
}

}  // namespace

int16_t certification_build(CertificationDocument& document, TokenList* request,
                            const foundation::FormatHostData* host) {
  if (int16_t status = pkgroll::ups_day_set_up(document, request, host, &document.ship_day, &document.shipper);
      status != 0)
    return status;
  // A page of 66 lines leaves 52 for the spool.
  document.lines_per_page = fmtframe::frame_read_printer(request).page_length - kPageLinesKept;
  if (int16_t status =
          fmtframe::frame_open_spool(document, kPageFiles, document.lines_per_page, kMargin, kCertificationWidth);
      status != 0)
    return status;
  int listed = 0;
  if (int16_t status = list_packages(document, &listed); status != 0) return status;
  for (const char* line : kCertification)
    if (!write(document, line)) return fmtframe::kStatusWriteFailed;
  if (spool_new_page(document.spool) != 1) return fmtframe::kStatusWriteFailed;
  // An empty list is reported only here, after the certification text and the closing page have
  // been written.
  return listed == 0 ? fmtframe::kStatusNothingToPrint : 0;
}

}  // namespace pkgperil
