// The totals blocks and the lines after them.
#include <cstring>

#include "formats/frame/frame_status.h"
#include "foundation/server/print_spool.h"
#include "pkgroll/manifest_page.h"
#include "pkgroll/manifest_report.h"

namespace pkgroll {
namespace {

// Accumulates listed packages into running totals and prints them as a block, followed by the
// separate excess value and footer lines. manifest_add is called for each set of totals a package
// counts towards, and manifest_print_totals only reads them, so resetting a subtotal is the
// caller's task. The block checks for room once at its start and then writes plain lines, whereas
// the lines after it are guarded one by one.
constexpr int kTotalsHeadLines = 40;
// Ten blanks, as wide as the labels "SUBTOTALS " and "TOTALS    ", keep the category rows aligned
// under the first one.
constexpr const char* kNoLabel = "          ";

}  // namespace

void manifest_add(ManifestTotals& totals, const ListedPackage& package) {
  // The category is used as an index unchecked, so it must lie from 0 to kCategoryCount - 1.
  ++totals.category_packages[package.category];
  ++totals.packages;
  totals.pounds += package.pounds;
  totals.residential += package.residential ? 1 : 0;
  totals.cod_packages += package.cod ? 1 : 0;
  totals.additional_handling += package.additional_handling ? 1 : 0;
  totals.category_charges[package.category] += package.charge;
  totals.charges += package.charge;
  totals.cod_charges += package.cod_charge;
  totals.declared_units += package.declared_units;
  totals.declared_charges += package.declared_charge;
}

int16_t manifest_print_totals(ManifestDocument& document, const ManifestTotals& totals, const char* label) {
  if (document.spool.line_count >= kTotalsHeadLines) {
    if (int16_t status = manifest_page_header(document, document.head); status != 0) return status;
  }
  bool written = manifest_blank(document);
  for (int n = 0; n < kCategoryCount; ++n) {
    // After a failed write the && skips the remaining lines, here and below.
    written = written && manifest_line(document, "%s%7ld  %-46s %s", n == 0 ? label : kNoLabel,
                                       static_cast<long>(totals.category_packages[n]), kManifestCategories[n].name,
                                       static_cast<const char*>(Cents(totals.category_charges[n], 10)));
  }
  // The last amount is charges plus COD charges, without the declared value charges: 5000 and 300
  // give 5300. One operand is widened first so that the sum is made in 64 bits.
  written = written && manifest_blank(document) &&
            manifest_line(document,
                          "Count     %7ld                                      %10ld  %-7ld            %-7ld     %-7ld",
                          static_cast<long>(totals.packages), static_cast<long>(totals.pounds),
                          static_cast<long>(totals.residential), static_cast<long>(totals.cod_packages),
                          static_cast<long>(totals.additional_handling)) &&
            manifest_line(document, "Charges                                                           %s       %-9s        %s",
                          static_cast<const char*>(Cents(totals.charges, 10)),
                          static_cast<const char*>(Cents(totals.cod_charges)),
                          static_cast<const char*>(Cents(int64_t{totals.charges} + totals.cod_charges, 10))) &&
            manifest_blank(document);
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

bool manifest_excess_value(ManifestDocument& document, int32_t units, int32_t charges) {
  // Returning here also keeps the division below from meeting zero units. The unit price is a
  // whole quotient: charges of 200 for 4 units give 50.
  if (units == 0) return manifest_guarded_line(document, "Excess Value: 0 Units");
  return manifest_guarded_line(document, "Excess Value: %ld Units @ $%s = $%s", static_cast<long>(units),
                               static_cast<const char*>(Cents(charges / units)),
                               static_cast<const char*>(Cents(charges)));
}

bool manifest_footer(ManifestDocument& document) { return manifest_guarded_line(document, "Kesmoor Corporation"); }

}  // namespace pkgroll
