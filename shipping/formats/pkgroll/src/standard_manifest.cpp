// The standard and the GroundSaver manifest: a line per listed package with subtotals every 100,
// the totals, the declared value packages, the pickup summary page and (standard only) the
// consignee billing packages, which are counted rather than listed.
#include <cstring>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/server/print_spool.h"
#include "foundation/tm/tm_records.h"
#include "pkgroll/manifest_page.h"
#include "pkgroll/manifest_report.h"
#include "pkgroll/scratch_records.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/ups_services.h"

namespace pkgroll {
namespace {

// Builds the manifest in a single walk over the day's packages. Listed packages are printed as
// they are met and added to document.subtotal and document.total, while the rows of the two later
// sections wait in scratch page files 1 and 2. After the walk those files are closed, then read
// back when their sections are printed. Walk carries the counts that decide which sections appear.
// document.head holds the head of the section being printed, so each section sets it before its
// guarded lines.
constexpr int kPageFiles = 3;
constexpr int kMargin = 5;
constexpr int kDeclaredValueFile = 1;
constexpr int kConsigneeBillingFile = 2;
constexpr int32_t kSubtotalEvery = 100;
// Past this line the consignee totals start on a new page, because their lines are written without
// a check for a full one.
constexpr int kConsigneeTotalsRoom = 48;
constexpr uint16_t kInternationalNotListed = 0x0002;  // shipper byte 308 bit 1

constexpr const char* kListingHeading =
    "  TRANS  INVOICE               TRACKING NUMBER       ZIP/ZON   WT  RES  CHARGES       COD     DV  A/H  O/S  "
    "CALL TAG";
constexpr const char* kDeclaredValueHeading =
    "INVOICE                AMOUNT   UNITS     INVOICE                AMOUNT   UNITS     INVOICE                "
    "AMOUNT   UNITS";
constexpr const char* kConsigneeHeadings[] = {
    "Cons. Bill.  Declared    Cons. Bill.  Declared    Cons. Bill.  Declared    Cons. Bill.  Declared    Cons. "
    "Bill.  Declared",
    "I.D. No.        Value    I.D. No.        Value    I.D. No.        Value    I.D. No.        Value    I.D. "
    "No.        Value"};

// Totals of the consignee billing packages, kept apart from document.total so that they do not
// enter the listing's amounts.
struct ConsigneeBilling {
  int32_t category_packages[kCategoryCount] = {};
  int32_t packages = 0;
  int32_t confirmations = 0;
};

// If both listed and consignee.packages stay zero, the manifest has nothing to print.
struct Walk {
  int32_t listed = 0;
  ConsigneeBilling consignee;
};

// The postal code column: a foreign code as its first five characters unless its fourth and
// fifth are "00", else the first three of it.
void postal_column(UpsPackageRecord& package, char* out, size_t size) {
  const char* postal = package.consignee.postal;
  const bool foreign = foundation::na_is_misc_zip(reinterpret_cast<const AddressRecord*>(&package.consignee)) != 0;
  // The length is tested first so that a short code is not judged by the bytes after its end. A
  // foreign "12345" prints whole, a foreign "12300" prints as two blanks and "123", and so does
  // any code that is not foreign; either way the column is five wide.
  const bool hundreds = strnlen(postal, sizeof package.consignee.postal) >= 5 && postal[3] == '0' && postal[4] == '0';
  if (foreign && !hundreds) std::snprintf(out, size, "%.5s", postal);
  else std::snprintf(out, size, "  %3.3s", postal);
}

int16_t list_package(ManifestDocument& document, UpsPackageRecord& package, int category, Walk& walk) {
  // The line below is a plain one, so the check for a full page is made here, before the package
  // is counted.
  if (int16_t status = manifest_head_when_full(document); status != 0) return status;
  // This count is also the printed TRANS number. It runs on through the subtotals and is not reset
  // with them.
  ++walk.listed;
  const bool letter = package.pkg_type == kUpsPkgLetter;
  // Thousandths are rounded up to whole pounds: 1000 gives 1 and 1001 gives 2. A letter adds no
  // weight to the totals.
  const int32_t pounds = letter ? 0 : (package.weight + 999) / 1000;
  char postal[8], zone[4], weight[16];
  postal_column(package, postal, sizeof postal);
  std::snprintf(zone, sizeof zone, "%.3s", package.zone);
  if (letter) std::snprintf(weight, sizeof weight, "LTR");
  else std::snprintf(weight, sizeof weight, "%3ld", static_cast<long>(pounds));
  // The COD and declared value charges are not part of this amount; they are totalled in fields of
  // their own.
  int32_t charge = package.base_charge + package.addhand_charge + package.dest_charge;
  if (document.net_charges()) charge -= package.discount;
  const bool residential = ups_package_residential(package);
  const auto cod = static_cast<uint32_t>(package.cod_amount);
  // The columns start as blanks, so a package without COD or declared value keeps the later
  // columns in place.
  char cod_column[48] = "          ", declared_column[16] = "     ";
  if (cod != 0) std::snprintf(cod_column, sizeof cod_column, "%s  ", static_cast<const char*>(Cents(cod, 5)));
  if (package.declared_units != 0)
    std::snprintf(declared_column, sizeof declared_column, "%5lu", static_cast<unsigned long>(
                                                                      static_cast<uint32_t>(package.declared_value)));
  // A dimensional weight takes precedence: a package that is also oversize shows only "DW".
  const char* size_column = package.dim_weight != 0 ? "DW      " : package.oversize != 0 ? " X      " : "        ";
  const bool call_tag = package.calltag != 0 || (package.reserved_452[0] | package.reserved_452[1]) != 0;
  // The RES column is marked for a destination charge as well, though the residential count below
  // follows the residential flag alone.
  if (!manifest_line(document, "%7ld  %-20.20s  %-18.18s  %s/%-3.3s  %s   %c  %s  %s%s   %c   %s%c",
                     static_cast<long>(walk.listed), package.invoice, package.tracknbr, postal, zone, weight,
                     residential || package.dest_charge != 0 ? 'X' : ' ', static_cast<const char*>(Cents(charge, 5)),
                     cod_column, declared_column, package.addhand != 0 ? 'X' : ' ', size_column,
                     call_tag ? 'X' : ' '))
    return fmtframe::kStatusWriteFailed;

  const ListedPackage listed{category,          pounds,        residential,
                             cod != 0,          package.addhand != 0, charge,
                             package.cod_charge, package.declared_units, package.declared_charge};
  manifest_add(document.subtotal, listed);
  manifest_add(document.total, listed);
  // With 250 packages, blocks follow the 100th and the 200th, and print_listing_end prints the
  // last 50. The subtotal is cleared only after its block is written, and document.total is left
  // running.
  if (document.subtotal.packages >= kSubtotalEvery) {
    if (int16_t status = manifest_print_totals(document, document.subtotal, "SUBTOTALS "); status != 0) return status;
    document.subtotal = {};
  }
  if (package.declared_units != 0) {
    // Zero-filled first, as the whole record is written to the file, including bytes that are not
    // set here.
    DeclaredValueRecord record{};
    std::memcpy(record.invoice, package.invoice, 20);
    record.dollars = package.declared_value;
    record.units = package.declared_units;
    if (!scratch_write(document, kDeclaredValueFile, &record, sizeof record)) return fmtframe::kStatusWriteFailed;
  }
  return 0;
}

int16_t count_consignee_billing(ManifestDocument& document, const UpsPackageRecord& package, int category,
                                ConsigneeBilling& billing) {
  ++billing.category_packages[category];
  ++billing.packages;
  if (package.aod != 0) ++billing.confirmations;
  // A package without declared units is only counted; it leaves no row for the section's table.
  if (package.declared_units == 0) return 0;
  ConsigneeBillingRecord record{};
  // One byte less than the field is copied, so the last byte stays zero and ends the text.
  std::memcpy(record.id, package.cbid, sizeof record.id - 1);
  record.dollars = package.declared_value;
  return scratch_write(document, kConsigneeBillingFile, &record, sizeof record) ? 0 : fmtframe::kStatusWriteFailed;
}

int16_t walk_day(ManifestDocument& document, Walk& walk) {
  const bool standard = document.kind == kStandardManifest;
  // A set bit means that international packages are left out of the standard listing.
  const bool international_listed = (document.shipper.options & kInternationalNotListed) == 0;
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(document.day, tree, position); ok; ok = trn_get_next(document.day, tree, position)) {
    auto package = fmtframe::frame_package_record<UpsPackageRecord>(*tree);
    const int category = manifest_category(package.service, package.pkg_type);
    // A negative category is dropped here, before it could be used as an index into the totals.
    if (category < 0) continue;
    const bool domestic = ups::ups_is_domestic_service(package.service);
    int16_t status = 0;
    // Consignee billing is decided first, so such a package never reaches the listing. In a
    // GroundSaver run, or with a service that is not domestic, it is passed over entirely.
    if (package.consignee_billing != 0) {
      if (standard && domestic) status = count_consignee_billing(document, package, category, walk.consignee);
    } else if (standard ? package.cwt_member == 0 && package.groundsaver == 0 && (domestic || international_listed)
                        : package.groundsaver != 0) {
      status = list_package(document, package, category, walk);
    }
    if (status != 0) return status;
  }
  // The loop stops when a read gives zero; the day's last status then decides whether the caller
  // goes on or gives up.
  return static_cast<int16_t>(document.day.last_status);
}

int16_t print_declared_values(ManifestDocument& document) {
  // The file must have been closed by scratch_close before it is opened again by name here.
  std::optional<std::vector<DeclaredValueRecord>> records = scratch_read<DeclaredValueRecord>(document, kDeclaredValueFile);
  if (!records) return fmtframe::kStatusWriteFailed;
  PageHead head;
  head.title = "Declared Value Packages";
  head.headings[0] = kDeclaredValueHeading;
  if (int16_t status = manifest_section_head(document, head); status != 0) return status;
  constexpr size_t kPerLine = 3;
  for (size_t first = 0; first < records->size(); first += kPerLine) {
    std::string line;
    // The last line may be short: 7 records give lines of 3, 3 and 1. An entry is 37 characters
    // wide and the gap 5, which matches the spacing of the heading.
    for (size_t n = first; n < records->size() && n < first + kPerLine; ++n) {
      char entry[64];
      const DeclaredValueRecord& record = (*records)[n];
      std::snprintf(entry, sizeof entry, "%-20.20s  %7ld  %6ld", record.invoice, static_cast<long>(record.dollars),
                    static_cast<long>(record.units));
      if (n != first) line += "     ";
      line += entry;
    }
    // On a full page this repeats the section head set above, not the listing's.
    if (!manifest_guarded_line(document, "%s", line.c_str())) return fmtframe::kStatusWriteFailed;
  }
  const bool written = manifest_blank(document) &&
                       manifest_excess_value(document, document.total.declared_units, document.total.declared_charges);
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

int16_t print_listing_end(ManifestDocument& document) {
  // Packages since the last full hundred are still in the subtotal and have to be printed before
  // the grand totals.
  if (int16_t status = manifest_print_totals(document, document.subtotal, "SUBTOTALS "); status != 0) return status;
  if (int16_t status = manifest_print_totals(document, document.total, "TOTALS    "); status != 0) return status;
  if (!manifest_excess_value(document, document.total.declared_units, document.total.declared_charges) ||
      !manifest_blank(document) || !manifest_effective_rates(document, document.total.category_packages) ||
      !manifest_footer(document))
    return fmtframe::kStatusWriteFailed;
  // This section replaces document.head, so it comes after all the guarded lines that belong to
  // the listing.
  if (document.total.declared_units != 0) {
    if (int16_t status = print_declared_values(document); status != 0) return status;
  }
  return manifest_pickup_summary(document);
}

int16_t print_consignee_billing(ManifestDocument& document, const ConsigneeBilling& billing) {
  std::optional<std::vector<ConsigneeBillingRecord>> records =
      scratch_read<ConsigneeBillingRecord>(document, kConsigneeBillingFile);
  if (!records) return fmtframe::kStatusWriteFailed;
  PageHead head;
  head.title = "Consignee Billing Packages";
  head.headings[0] = kConsigneeHeadings[0];
  head.headings[1] = kConsigneeHeadings[1];
  // Without a page number, the third line of the head shows only the shipper's place.
  head.page_number = false;
  if (int16_t status = manifest_section_head(document, head); status != 0) return status;
  constexpr size_t kPerLine = 5;
  for (size_t first = 0; first < records->size(); first += kPerLine) {
    std::string line;
    for (size_t n = first; n < records->size() && n < first + kPerLine; ++n) {
      char entry[40];
      // An entry is 21 characters wide and the gap 4, so five fill 121 columns, as three do in the
      // declared value table.
      std::snprintf(entry, sizeof entry, "%-13.13s %7ld", (*records)[n].id, static_cast<long>((*records)[n].dollars));
      if (n != first) line += "    ";
      line += entry;
    }
    if (!manifest_guarded_line(document, "%s", line.c_str())) return fmtframe::kStatusWriteFailed;
  }
  if (document.spool.line_count > kConsigneeTotalsRoom) {
    if (int16_t status = manifest_page_header(document, head); status != 0) return status;
  }
  bool written = manifest_blank(document);
  bool first = true;
  for (int n = 0; n < kCategoryCount && written; ++n) {
    // Empty categories are skipped, unlike in manifest_print_totals, so the label goes to the
    // first row actually printed rather than to category 0.
    if (billing.category_packages[n] == 0) continue;
    written = manifest_line(document, "%s %7ld  %s", first ? "TOTALS" : "      ",
                            static_cast<long>(billing.category_packages[n]), kManifestCategories[n].name);
    first = false;
  }
  written = written && manifest_blank(document) &&
            manifest_line(document, "       %7ld  Delivery Confirmation Requests", static_cast<long>(billing.confirmations)) &&
            manifest_blank(document) &&
            manifest_line(document, "       %7ld  Consignee Billing Packages", static_cast<long>(billing.packages));
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

int16_t print_manifest(ManifestDocument& document) {
  Walk walk;
  if (int16_t status = walk_day(document, walk); status != 0) return status;
  // Both files are closed even when nothing was written to them, and before any section reads
  // them.
  if (!scratch_close(document, kDeclaredValueFile, sizeof(DeclaredValueRecord)) ||
      !scratch_close(document, kConsigneeBillingFile, sizeof(ConsigneeBillingRecord)))
    return fmtframe::kStatusWriteFailed;
  // The two parts are independent: a day with only consignee billing packages prints that section
  // without a listing or a pickup summary.
  if (walk.listed != 0) {
    if (int16_t status = print_listing_end(document); status != 0) return status;
  }
  if (walk.consignee.packages != 0) {
    if (int16_t status = print_consignee_billing(document, walk.consignee); status != 0) return status;
  }
  if (walk.listed == 0 && walk.consignee.packages == 0) return fmtframe::kStatusNothingToPrint;
  return spool_new_page(document.spool) == 1 ? 0 : fmtframe::kStatusWriteFailed;
}

}  // namespace

int16_t build_standard_manifest(ManifestDocument& document) {
  // The spool is opened with three page files, which has to cover the scratch indexes 1 and 2
  // opened next.
  if (fmtframe::frame_open_spool(document, kPageFiles, kManifestLines, kMargin, kStandardWidth) != 0 ||
      spool_open_page(document.spool, true, kDeclaredValueFile) != 1 ||
      spool_open_page(document.spool, true, kConsigneeBillingFile) != 1)
    return fmtframe::kStatusOpenFailed;
  PageHead head;
  head.title = "Shipping Charges";
  head.headings[0] = kListingHeading;
  // The head is stored but not printed here; list_package prints it through
  // manifest_head_when_full, so it must be in place before the walk.
  document.head = head;
  spool_end_page(document.spool);
  return print_manifest(document);
}

}  // namespace pkgroll
