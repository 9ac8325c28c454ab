// The summary manifest's sections after the counting walk.
#include <cstring>

#include "formats/frame/field_text.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/server/print_spool.h"
#include "foundation/tm/tm_records.h"
#include "pkgrecap/summary_document.h"
#include "pkgroll/cents_text.h"
#include "ups/data/ups_package_record.h"

namespace pkgrecap {
namespace {

// Prints the filled tables as sections in a fixed order, then walks the day again for the high
// value packages and ends with the driver summary. The sections share two running results:
// print_services fills the service sums, print_accessorials derives the combined amount from them,
// and print_billing_options then adds its own sums to the services for the FOR UPS USE line.
// Moving a section therefore changes the figures of later ones. A failed write stops the printing.
constexpr uint32_t kHighValueDollars = 1000;
// Must equal the lines start_high_values writes: title, rule, column heads, rule.
constexpr int kHighValueHeadLines = 4;
// Covers the title, a rule, two pairs, the waybill line and the closing rule, which stay on one
// page; the lines after them may run on to the next.
constexpr int kDriverSummaryLines = 6;

using pkgroll::Cents;

// Wider than the 32-bit count and amount of a single add, since it sums many rows.
struct Sums {
  int64_t count = 0;
  int64_t amount = 0;
};

bool entry_line(SummaryDocument& document, const SummaryEntry& entry) {
  return summary_line(document, "%-44.44s                      %10ld      %s", entry.name, static_cast<long>(entry.count),
                      Cents(entry.amount, 20).text);
}

// The label's 66 columns equal the 44 of a name and the 22 blanks in entry_line, so totals stand
// under the counts.
bool total_line(SummaryDocument& document, const char* label, const Sums& sums) {
  return summary_line(document, "%-66s%10ld      %s", label, static_cast<long>(sums.count), Cents(sums.amount, 20).text);
}

bool print_services(SummaryDocument& document, Sums& services) {
  bool any = false;
  for (const SummaryEntry& entry : document.summary.entries()) {
    if (summary_code_class(entry.code) != CodeClass::kService || entry.count == 0) continue;
    if (!entry_line(document, entry)) return false;
    services.count += entry.count;
    services.amount += entry.amount;
    any = true;
  }
  // The rule needs at least one service line above it, but the total prints regardless, as 0 and
  // 0.00 on a day of waybill packages only.
  if (any && !summary_rule(document, '-')) return false;
  return total_line(document, "TOTAL SERVICE CHARGES", services) && summary_line(document, "%s", "");
}

bool print_accessorials(SummaryDocument& document, const Sums& services, int64_t& combined) {
  Sums accessorials;
  for (const SummaryEntry& entry : document.summary.entries()) {
    if (summary_code_class(entry.code) != CodeClass::kAccessorial || entry.count == 0) continue;
    // The count doubles as the mark for the first line: listed rows have a nonzero count, so the
    // rule is written once.
    if (accessorials.count == 0 && !summary_rule(document, '-')) return false;
    if (!entry_line(document, entry)) return false;
    accessorials.count += entry.count;
    accessorials.amount += entry.amount;
  }
  // Set before the early return, so a day without accessorials carries the plain service amount:
  // 7.00 and 6.50 give 13.50 in both columns.
  combined = services.amount + accessorials.amount;
  if (accessorials.count == 0) return true;
  return summary_rule(document, '-') && total_line(document, "TOTAL ACCESSORIAL CHARGES", accessorials) &&
         summary_line(document, "%s", "") && summary_rule(document, '-') &&
         total_line(document, "TOTAL SERVICE & ACCESSORIAL CHARGES", Sums{services.count, combined}) &&
         summary_line(document, "%s", "");
}

bool print_billing_options(SummaryDocument& document, Sums& services) {
  Sums options;
  bool any = false;
  for (const SummaryEntry& entry : document.summary.entries()) {
    if (summary_code_class(entry.code) != CodeClass::kBillingOption || entry.count == 0) continue;
    if (!any && !summary_rule(document, '-')) return false;
    any = true;
    // Consignee packages were counted without an amount, so their line ends at the count.
    const bool written = entry.code == 9940
                             ? summary_line(document, "%-44.44s                      %10ld", entry.name,
                                            static_cast<long>(entry.count))
                             : entry_line(document, entry);
    if (!written) return false;
    options.count += entry.count;
    options.amount += entry.amount;
  }
  if (!any) return true;
  // Done after the service total and the combined amount are settled, so only the count and the
  // first amount of FOR UPS USE take in the billing options.
  services.count += options.count;
  services.amount += options.amount;
  return summary_rule(document, '-') && total_line(document, "ALTERNATE BILLING OPTIONS", options) &&
         summary_line(document, "%s", "");
}

// Waybill packages print on their own line and enter neither running sum.
bool print_international(SummaryDocument& document) {
  for (const SummaryEntry& entry : document.summary.entries()) {
    if (summary_code_class(entry.code) != CodeClass::kInternational || entry.count == 0) continue;
    if (!summary_rule(document, '-') || !entry_line(document, entry) || !summary_line(document, "%s", "")) return false;
  }
  return true;
}

bool print_for_ups_use(SummaryDocument& document, const Sums& services, int64_t combined) {
  return summary_rule(document, '-') && summary_line(document, "%s", "") && summary_line(document, "%s", "") &&
         summary_line(document, "%-44.44s      %-10hd      %s   %s", "FOR UPS USE", static_cast<int16_t>(services.count),
                      Cents(services.amount, 10).text, Cents(combined, 20).text) &&
         summary_line(document, "%s", "") && summary_line(document, "%s", "") && summary_rule(document, '-') &&
         summary_line(document, "%s", "");
}

// The section's head on this page when four more lines fit, else on a new page.
bool start_high_values(SummaryDocument& document) {
  // Set before the choice below, because a new page's head reads it to add the four lines itself.
  document.declared_value_section = true;
  // Without this test a page break could fall inside the four lines, and the new page would repeat
  // them in its head.
  if (document.spool.line_count + kHighValueHeadLines > kSummaryLines) return summary_page_head(document) == 0;
  const std::string rule(kSummaryWidth, '-');
  return summary_line(document, "%s", "                                   DECLARED VALUE OVER $1000 SUMMARY") &&
         summary_line(document, "%s", rule.c_str()) &&
         summary_line(document, "%s", "TRACKING NUMBER                           PACKAGE ID                 REFERENCE "
                                      "NUMBER          DECL VALUE") &&
         summary_line(document, "%s", rule.c_str());
}

// Needs a walk of its own because the tables keep sums and not single packages. The section's head
// waits for the first package above the limit, so a day without one prints nothing here. 1000
// dollars is not listed, 1001 is.
int16_t print_high_values(SummaryDocument& document) {
  long listed = 0;
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(document.day, tree, position); ok; ok = trn_get_next(document.day, tree, position)) {
    const auto package = fmtframe::frame_package_record<UpsPackageRecord>(*tree);
    const auto dollars = static_cast<uint32_t>(package.declared_value);
    if (dollars <= kHighValueDollars) continue;
    if (listed++ == 0 && !start_high_values(document)) return fmtframe::kStatusWriteFailed;
    // The precision in %-20.20s also limits how much of invoice and ref is read, to 20 bytes each.
    if (!summary_line(document, "%-35.35s       %-20.20s       %-20.20s       %9lu",
                      fmtframe::frame_field_text(package.tracknbr).c_str(), package.invoice, package.ref,
                      static_cast<unsigned long>(dollars)))
      return fmtframe::kStatusWriteFailed;
  }
  // As in count_day, a failed read ends the loop like the last package does and shows only here.
  if (document.day.last_status != 0) return static_cast<int16_t>(document.day.last_status);
  const bool written = listed == 0 || (summary_line(document, "%s", "") &&
                                       summary_line(document, "%ld HIGH VALUE PACKAGES", listed) &&
                                       summary_line(document, "%s", ""));
  // Cleared after the closing lines, so a page break among them still repeats the section's head
  // while the driver summary's pages do not.
  document.declared_value_section = false;
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

// Both codes must be rows of the driver table, since the rows are used without a test. The line
// fills 42 + 1 + 9 + 1 + 42 + 1 + 9 = 105 columns.
bool driver_pair(SummaryDocument& document, int16_t first, int16_t second) {
  const SummaryEntry* a = document.driver.find(first);
  const SummaryEntry* b = document.driver.find(second);
  return summary_line(document, "%42.42s %9ld %42.42s %9ld", a->name, static_cast<long>(a->count), b->name,
                      static_cast<long>(b->count));
}

bool print_driver_summary(SummaryDocument& document) {
  if (kSummaryLines - document.spool.line_count < kDriverSummaryLines && summary_page_head(document) != 0) return false;
  int64_t for_pickup = 0;
  // Service, billing option and waybill rows gain one per package, and no package adds to two of
  // them. Accessorial rows are left out because they count charges and units on those same
  // packages.
  for (const SummaryEntry& entry : document.summary.entries())
    if (summary_code_class(entry.code) != CodeClass::kAccessorial) for_pickup += entry.count;
  const SummaryEntry* waybill = document.driver.find(-1);
  return summary_line(document, "%s", "                                             DRIVER SUMMARY") &&
         summary_rule(document, '-') && driver_pair(document, 2000, 2500) && driver_pair(document, 3000, 3500) &&
         summary_line(document, "%42.42s %9ld", waybill->name, static_cast<long>(waybill->count)) &&
         summary_rule(document, '-') && summary_line(document, "%s", "") &&
         summary_line(document, "%ld PACKAGES FOR PICKUP", static_cast<long>(for_pickup)) &&
         summary_line(document, "%s", "") && summary_line(document, "%s", "SHIPMENTS SUBJECT TO TERMS OF AGREEMENT ON FILE") &&
         summary_line(document, "%s", "") &&
         summary_line(document, "%s",
                      "RECEIVED BY _____________________________________________ PICKUP TIME _______________ PKGS "
                      "______________");
}

}  // namespace

int16_t summary_print(SummaryDocument& document) {
  Sums services;
  int64_t combined = 0;
  // The || runs the sections from left to right and stops at the first failure, which the shared
  // sums rely on.
  if (!print_services(document, services) || !print_accessorials(document, services, combined) ||
      !print_billing_options(document, services) || !print_international(document) ||
      !print_for_ups_use(document, services, combined))
    return fmtframe::kStatusWriteFailed;
  if (int16_t status = print_high_values(document); status != 0) return status;
  if (!print_driver_summary(document)) return fmtframe::kStatusWriteFailed;
  // Called directly and not through summary_page_head, so no head follows the last page.
  return spool_new_page(document.spool) == 1 ? 0 : fmtframe::kStatusWriteFailed;
}

}  // namespace pkgrecap
