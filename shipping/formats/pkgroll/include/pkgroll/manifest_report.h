// The parts every manifest ends its listing with: the totals blocks, the excess value line, the
// effective rates of the categories it listed, the footer; and the pickup summary page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pkgroll/manifest_document.h"

namespace pkgroll {

// Adds a listed package to a totals block.
struct ListedPackage {
  int category;
  int32_t pounds;
  bool residential;
  bool cod;
  bool additional_handling;
  int32_t charge;
  int32_t cod_charge;
  int32_t declared_units;
  int32_t declared_charge;
};
void manifest_add(ManifestTotals& totals, const ListedPackage& package);

// The block under its label ("SUBTOTALS " or "TOTALS    "), after a page head when the page
// holds 40 lines or more. 0 or 50.
int16_t manifest_print_totals(ManifestDocument& document, const ManifestTotals& totals, const char* label);
// "Excess Value: ..." of the units and their charge in cents.
bool manifest_excess_value(ManifestDocument& document, int32_t units, int32_t charges);
// The effective-rates section for the categories the counts give packages, with the document's
// chart ids.
bool manifest_effective_rates(ManifestDocument& document, const int32_t (&category_packages)[kCategoryCount]);
bool manifest_footer(ManifestDocument& document);

// Fills the numbered fields of one template line in place; the line (NUL-terminated) never grows
// past capacity - 1 characters.
void manifest_fill_template(const ManifestDocument& document, const ManifestTotals& totals, char* line,
                            size_t capacity);
// A new page with print command 6 and resource 1 of the host's resource file, its lines filled
// with the grand totals; nothing when the resource file has no resource 1. 0 or 50.
int16_t manifest_pickup_summary(ManifestDocument& document);

}  // namespace pkgroll
