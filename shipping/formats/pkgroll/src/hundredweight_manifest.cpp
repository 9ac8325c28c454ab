// The hundredweight manifest: its packages gathered into one record per shipment, then the
// shipping detail by invoice, the summary by zone, and the COD and declared value listings.
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/base/record_sort.h"
#include "foundation/server/print_spool.h"
#include "foundation/tm/tm_records.h"
#include "pkgroll/manifest_page.h"
#include "pkgroll/manifest_report.h"
#include "pkgroll/scratch_records.h"
#include "ups/data/ups_package_record.h"

namespace pkgroll {
namespace {

// Turns the closed day into the printed manifest in two passes, with scratch page files in
// between. The walk folds each run of hundredweight packages sharing a bundle id into one shipment
// record, and writes COD and declared value packages to files of their own. Once the walk is over,
// the files are closed and sorted, and each section is printed from its own file. The walk also
// fills the category counts in the document's grand total, which the detail section needs for its
// effective rates. Statuses pass up unchanged, and the first failure ends the build.
constexpr int kPageFiles = 5;
constexpr int kMargin = 0;
// Scratch page files 1 to 4 are numbered consecutively, because the builder opens them in a loop
// from the first to the last of these constants.
constexpr int kDetailFile = 1;
constexpr int kSummaryFile = 2;
constexpr int kCodFile = 3;
constexpr int kDeclaredValueFile = 4;

// A key gives length, offset and kind, and a zero key ends the list. This one serves three record
// types, so the invoice must stay at offset 0 in each.
constexpr foundation::SortKey kByInvoice[] = {{20, 0, foundation::kSortKeyBytes}, {0, 0, 0}};
// Offset 28 is the zone of a shipment record. It sorts as a 4-byte number, which suits only the
// summary copy, where the zone text has been replaced by its value.
constexpr foundation::SortKey kByZone[] = {{4, 28, foundation::kSortKeyNumber}, {0, 0, 0}};

// The column bars line up with the widths in print_detail and shipment_tail, so a width changed
// there has to be changed here too.
constexpr const char* kDetailHeadings[] = {
    "     |                    |     |    |   Total Packages   |  Oversize   | Addl|    C.O.D.s    |    Declared   |",
    "Line |                    |     |    |(including Oversize)|  Packages   | Hand|               |     Value     |     "
    "Total",
    "No.  |Invoice Number      | Code|Zone|# Grd  # Air  Act Wt|# Pkg  Act Wt| Pkgs| # Pkg  Tot Amt| Units  Tot Amt|   "
    "Charges"};
constexpr const char* kSummaryHeadings[] = {
    "     |  Total Shipments (including Oversize)    | Oversize Packages |        Accessorial Services      |",
    "     |                                          |                   |  Addl Hand     COD  Decl Value   |        "
    "Total",
    "Zone | # Shipments  # Pkg  Actual Wt  Billed Wt | # Pkg   Actual Wt |      # Pkg   # Pkg       Units   |      "
    "Charges"};
// One heading spans both entries of a line, so its second half starts where the 20-blank gap in
// the listing ends.
constexpr const char* kCodHeading =
    "Invoice Number        COD Control Number    COD Amount                    Invoice Number        COD Control Number "
    "   COD Amount";
constexpr const char* kDeclaredValueHeading =
    "Invoice Number        Package ID Number   DV Amount                          Invoice Number        Package ID "
    "Number   DV Amount";

// Rounds up to the next pound: 2000 gives 2, 2001 gives 3 and 0 stays 0.
int32_t whole_pounds(int32_t thousandths) { return (thousandths + 999) / 1000; }

// The one shipment being summed during the walk. Its weights stay in thousandths of a pound until
// it is finished. The taken count runs over the whole day and is not reset between shipments.
struct Gathering {
  ShipmentRecord shipment{};
  bool open = false;
  int32_t shipment_number = 0;
  int32_t taken = 0;
};

// The shipment's record into the detail file and, with its zone as a number, the summary file.
bool finish_shipment(ManifestDocument& document, Gathering& gathering) {
  // With no shipment open there is nothing to write, which lets walk_day call this at the end even
  // of a day without hundredweight packages.
  if (!gathering.open) return true;
  ShipmentRecord& record = gathering.shipment;
  // Rounding happens once per shipment, not per package: three packages of 1400 sum to 4200 and
  // print as 5 pounds, where rounding each first would give 6.
  record.actual_weight = whole_pounds(record.actual_weight);
  record.billed_weight = whole_pounds(record.billed_weight);
  record.oversize_weight = whole_pounds(record.oversize_weight);
  // The detail copy has to be written first, because the zone's text and number share the same
  // four bytes and the conversion below overwrites the text.
  bool written = scratch_write(document, kDetailFile, &record, sizeof record);
  // One byte longer than the field, so that atoi finds a terminator even if all four bytes are
  // used. Text that doesn't start with a number becomes zone 0.
  char zone[sizeof record.zone.text + 1] = {};
  std::memcpy(zone, record.zone.text, sizeof record.zone.text);
  record.zone.number = std::atoi(zone);
  written = written && scratch_write(document, kSummaryFile, &record, sizeof record);
  // Clearing the record starts the next sums at zero and keeps its text fields NUL-padded.
  record = {};
  gathering.open = false;
  return written;
}

// Adds one package to the open shipment, first finishing that shipment if the bundle id has
// changed. Only neighbouring packages are joined: a bundle id that returns after another one
// starts a second record. Returns 0 or the write failure status.
int16_t take_package(ManifestDocument& document, const UpsPackageRecord& package, int category, Gathering& gathering) {
  if (gathering.open && package.bundle_id != gathering.shipment_number && !finish_shipment(document, gathering))
    return fmtframe::kStatusWriteFailed;
  ++document.total.category_packages[category];
  ++gathering.taken;
  ShipmentRecord& record = gathering.shipment;
  // The first package supplies the invoice, postal number and zone for the whole shipment; later
  // packages add only to the counts and sums.
  if (!gathering.open) {
    gathering.open = true;
    gathering.shipment_number = package.bundle_id;
    // Copies 20 of the 24 bytes, which leaves the rest zero as a terminator. The zone below
    // likewise takes three of its four bytes.
    std::memcpy(record.invoice, package.invoice, 20);
    record.postal_number = static_cast<int32_t>(package.consignee.zip_number);
    std::memcpy(record.zone.text, package.zone, 3);
  }
  // Service 1 alone counts as ground; every other service that has a category goes into the air
  // column.
  ++(package.service == 1 ? record.ground_packages : record.air_packages);
  record.actual_weight += package.weight;
  record.billed_weight += package.billable_weight;
  // Oversize packages are counted here in addition to the ground or air count and the actual
  // weight, so the oversize columns are a part of those totals, not an addition to them.
  if (package.oversize != 0) {
    ++record.oversize_packages;
    record.oversize_weight += package.weight;
  }
  // All amounts are cents. A base of 1000 with a COD charge of 500 and a discount of 200 adds 1300
  // when the shipper's manifest shows net charges, otherwise 1500.
  int32_t charges = package.base_charge + package.cod_charge + package.declared_charge + package.addhand_charge;
  if (document.net_charges()) charges -= package.discount;
  record.charges += charges;
  if (package.addhand != 0) ++record.additional_handling;
  if (package.cod_amount != 0) {
    ++record.cod_packages;
    record.cod_amount += package.cod_amount;
    CodRecord cod{};
    std::memcpy(cod.invoice, package.invoice, 20);
    // Stops one byte short of the field so that the control number stays NUL-terminated.
    std::memcpy(cod.control_number, package.cod_num, sizeof cod.control_number - 1);
    cod.amount = package.cod_amount;
    cod.charge = package.cod_charge;
    if (!scratch_write(document, kCodFile, &cod, sizeof cod)) return fmtframe::kStatusWriteFailed;
  }
  if (package.declared_units != 0) {
    record.declared_units += package.declared_units;
    record.declared_dollars += package.declared_value;
    CwtDeclaredValueRecord declared{};
    std::memcpy(declared.invoice, package.invoice, 20);
    declared.dollars = package.declared_value;
    declared.units = package.declared_units;
    declared.charge = package.declared_charge;
    if (!scratch_write(document, kDeclaredValueFile, &declared, sizeof declared)) return fmtframe::kStatusWriteFailed;
  }
  return 0;
}

// Reads the day in its stored order and returns 0, the day's own read status or the write failure
// status.
int16_t walk_day(ManifestDocument& document, Gathering& gathering) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(document.day, tree, position); ok; ok = trn_get_next(document.day, tree, position)) {
    const auto package = fmtframe::frame_package_record<UpsPackageRecord>(*tree);
    const int category = manifest_category(package.service, package.pkg_type);
    // A category of -1 has to be dropped here, since take_package uses the category as an array
    // index.
    if (package.cwt_member == 0 || category < 0) continue;
    if (int16_t status = take_package(document, package, category, gathering); status != 0) return status;
  }
  // The loop ends the same way at the end of the day and on a read error, so the day's status
  // tells them apart.
  if (document.day.last_status != 0) return static_cast<int16_t>(document.day.last_status);
  // A shipment is otherwise written only when the next one begins, so the last one has to be
  // finished here.
  return finish_shipment(document, gathering) ? 0 : fmtframe::kStatusWriteFailed;
}

// The second half of a detail or summary line: the accessorials and the charges.
std::string shipment_tail(const ShipmentRecord& record) {
  char text[192];
  // The Cents temporaries live until the end of this statement, which keeps their text valid for
  // the call. The casts are needed because a variadic argument isn't converted to a char pointer
  // by itself.
  std::snprintf(text, sizeof text, "%5ld %7ld %5ld  %5ld %s  %5ld   %6ld %s", static_cast<long>(record.oversize_packages),
                static_cast<long>(record.oversize_weight), static_cast<long>(record.additional_handling),
                static_cast<long>(record.cod_packages), static_cast<const char*>(Cents(record.cod_amount, 5)),
                static_cast<long>(record.declared_units), static_cast<long>(record.declared_dollars),
                static_cast<const char*>(Cents(record.charges, 7)));
  return text;
}

// Adds only counts, weights and amounts; the invoice, postal number and zone of the sum stay as
// they were.
void add_into(ShipmentRecord& sum, const ShipmentRecord& record) {
  sum.ground_packages += record.ground_packages;
  sum.air_packages += record.air_packages;
  sum.actual_weight += record.actual_weight;
  sum.billed_weight += record.billed_weight;
  sum.oversize_packages += record.oversize_packages;
  sum.oversize_weight += record.oversize_weight;
  sum.charges += record.charges;
  sum.cod_packages += record.cod_packages;
  sum.cod_amount += record.cod_amount;
  sum.declared_units += record.declared_units;
  sum.declared_dollars += record.declared_dollars;
  sum.additional_handling += record.additional_handling;
}

// Takes at most three headings, the size of the array; unused places stay null and end the list.
// Only pointers are kept and a full page prints them again, so the texts must outlive the section.
PageHead section(const char* title, std::initializer_list<const char*> headings) {
  PageHead head;
  head.title = title;
  size_t n = 0;
  for (const char* heading : headings) head.headings[n++] = heading;
  return head;
}

int16_t print_detail(ManifestDocument& document) {
  auto records = scratch_read<ShipmentRecord>(document, kDetailFile);
  if (!records) return fmtframe::kStatusWriteFailed;
  if (int16_t status = manifest_section_head(
          document, section("Shipping Detail", {kDetailHeadings[0], kDetailHeadings[1], kDetailHeadings[2]}));
      status != 0)
    return status;
  ShipmentRecord sum{};
  long line = 0;
  for (const ShipmentRecord& record : *records) {
    // The weights are already whole pounds here, so the totals line equals the sum of the printed
    // rows.
    add_into(sum, record);
    char zone[4] = {};
    std::memcpy(zone, record.zone.text, 3);
    // Dividing by 10000 keeps the first five digits of a nine-digit postal number: 303281234
    // prints as 30328.
    if (!manifest_guarded_line(document, "%5ld %-20.20s %05ld  %-3.3s %5ld  %5ld %7ld %s", ++line, record.invoice,
                               static_cast<long>(record.postal_number / 10000), zone,
                               static_cast<long>(record.ground_packages), static_cast<long>(record.air_packages),
                               static_cast<long>(record.actual_weight), shipment_tail(record).c_str()))
      return fmtframe::kStatusWriteFailed;
  }
  // The chain stops at the first line that fails. The effective rates and the footer follow the
  // detail totals, ahead of the summary section.
  const bool written =
      manifest_blank(document) &&
      manifest_guarded_line(document, "TOTALS                                %5ld  %5ld %7ld %s",
                            static_cast<long>(sum.ground_packages), static_cast<long>(sum.air_packages),
                            static_cast<long>(sum.actual_weight), shipment_tail(sum).c_str()) &&
      manifest_blank(document) && manifest_effective_rates(document, document.total.category_packages) &&
      manifest_footer(document);
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

// Unlike shipment_tail, this shows the COD and declared value columns as counts only, without
// their amounts.
std::string zone_tail(const ShipmentRecord& record) {
  char text[96];
  std::snprintf(text, sizeof text, "%5ld   %5ld       %5ld       %s", static_cast<long>(record.additional_handling),
                static_cast<long>(record.cod_packages), static_cast<long>(record.declared_units),
                static_cast<const char*>(Cents(record.charges, 7)));
  return text;
}

// Shared by the zone rows and the totals row. The lead must be 13 characters wide in both cases to
// keep the columns aligned.
bool zone_line(ManifestDocument& document, const char* lead, long shipments, const ShipmentRecord& sum) {
  return manifest_guarded_line(document, "%s%5ld  %5ld    %7ld    %7ld   %5ld     %7ld         %s", lead, shipments,
                               static_cast<long>(sum.ground_packages + sum.air_packages),
                               static_cast<long>(sum.actual_weight), static_cast<long>(sum.billed_weight),
                               static_cast<long>(sum.oversize_packages), static_cast<long>(sum.oversize_weight),
                               zone_tail(sum).c_str());
}

int16_t print_summary(ManifestDocument& document) {
  auto records = scratch_read<ShipmentRecord>(document, kSummaryFile);
  if (!records) return fmtframe::kStatusWriteFailed;
  if (int16_t status = manifest_section_head(
          document, section("Shipping Summary", {kSummaryHeadings[0], kSummaryHeadings[1], kSummaryHeadings[2]}));
      status != 0)
    return status;
  ShipmentRecord all{};
  long all_shipments = 0;
  // Relies on the file being sorted by zone, as each run of equal zones becomes one row. Zones
  // 102, 102, 103 give a row with 2 shipments and a row with 1. The inner loop takes at least the
  // record at first, so the outer loop moves on each time.
  for (size_t first = 0; first < records->size();) {
    ShipmentRecord zone{};
    long shipments = 0;
    size_t n = first;
    for (; n < records->size() && (*records)[n].zone.number == (*records)[first].zone.number; ++n, ++shipments)
      add_into(zone, (*records)[n]);
    char lead[24];
    std::snprintf(lead, sizeof lead, "%-3ld          ", static_cast<long>((*records)[first].zone.number));
    if (!zone_line(document, lead, shipments, zone)) return fmtframe::kStatusWriteFailed;
    add_into(all, zone);
    all_shipments += shipments;
    first = n;
  }
  const bool written = manifest_blank(document) && zone_line(document, "TOTALS       ", all_shipments, all);
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

// Prints the records in pairs across the page, in file order; five records make three lines, the
// last with a single entry.
template <typename Record, typename Entry>
bool two_per_line(ManifestDocument& document, const std::vector<Record>& records, const char* between, Entry entry) {
  for (size_t first = 0; first < records.size(); first += 2) {
    std::string line = entry(records[first]);
    if (first + 1 < records.size()) line += between + entry(records[first + 1]);
    // The text goes through "%s" so that a percent sign in an invoice number isn't read as a
    // format.
    if (!manifest_guarded_line(document, "%s", line.c_str())) return false;
  }
  return true;
}

int16_t print_cod_listing(ManifestDocument& document) {
  auto records = scratch_read<CodRecord>(document, kCodFile);
  if (!records) return fmtframe::kStatusWriteFailed;
  // A day without COD packages gets no section at all, not even a page head, and that counts as
  // success.
  if (records->empty()) return 0;
  if (int16_t status = manifest_section_head(document, section("COD Detail Listing", {kCodHeading})); status != 0)
    return status;
  int64_t charges = 0;
  for (const CodRecord& record : *records) charges += record.charge;
  // The temporary string of blanks lasts until this whole expression ends, so its pointer stays
  // valid throughout two_per_line.
  const bool written =
      two_per_line(document, *records, std::string(20, ' ').c_str(),
                   [](const CodRecord& record) {
                     char text[128];
                     std::snprintf(text, sizeof text, "%-20.20s  %-20.20s  %s", record.invoice, record.control_number,
                                   static_cast<const char*>(Cents(record.amount, 7)));
                     return std::string(text);
                   }) &&
      manifest_blank(document) &&
      manifest_guarded_line(document, "Total of %ld COD packages, for $%s in charges.",
                            static_cast<long>(records->size()), static_cast<const char*>(Cents(charges)));
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

int16_t print_declared_value_listing(ManifestDocument& document) {
  auto records = scratch_read<CwtDeclaredValueRecord>(document, kDeclaredValueFile);
  if (!records) return fmtframe::kStatusWriteFailed;
  if (records->empty()) return 0;
  if (int16_t status = manifest_section_head(document, section("Declared Value Detail Listing", {kDeclaredValueHeading}));
      status != 0)
    return status;
  int32_t units = 0, charges = 0;
  for (const CwtDeclaredValueRecord& record : *records) {
    units += record.units;
    charges += record.charge;
  }
  const bool written = two_per_line(document, *records, std::string(26, ' ').c_str(),
                                    [](const CwtDeclaredValueRecord& record) {
                                      // Declared values are whole dollars and print as plain
                                      // numbers, while the charges summed above are cents.
                                      char text[128];
                                      std::snprintf(text, sizeof text, "%-20.20s  %-20.20s  %7ld", record.invoice, "",
                                                    static_cast<long>(record.dollars));
                                      return std::string(text);
                                    }) &&
                       manifest_blank(document) && manifest_excess_value(document, units, charges);
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

int16_t print_manifest(ManifestDocument& document) {
  Gathering gathering;
  if (int16_t status = walk_day(document, gathering); status != 0) return status;
  // Closing also sorts, so this has to come after the last write of the walk and before any
  // section reads its file.
  if (!scratch_close(document, kDetailFile, sizeof(ShipmentRecord), kByInvoice) ||
      !scratch_close(document, kSummaryFile, sizeof(ShipmentRecord), kByZone) ||
      !scratch_close(document, kCodFile, sizeof(CodRecord), kByInvoice) ||
      !scratch_close(document, kDeclaredValueFile, sizeof(CwtDeclaredValueRecord), kByInvoice))
    return fmtframe::kStatusWriteFailed;
  // Tested only after the files are closed. It counts accepted packages, so a day holding only
  // other packages also ends here.
  if (gathering.taken == 0) return fmtframe::kStatusNothingToPrint;
  for (int16_t (*part)(ManifestDocument&) : {print_detail, print_summary, print_cod_listing, print_declared_value_listing}) {
    if (int16_t status = part(document); status != 0) return status;
  }
  // The spool call reports success as 1, which is turned into the 0 used for success here.
  return spool_new_page(document.spool) == 1 ? 0 : fmtframe::kStatusWriteFailed;
}

}  // namespace

int16_t build_hundredweight_manifest(ManifestDocument& document) {
  // The spool job has to exist before its page files can be opened. This call succeeds with 0, the
  // page call below with 1.
  if (fmtframe::frame_open_spool(document, kPageFiles, kManifestLines, kMargin, kHundredweightWidth) != 0)
    return fmtframe::kStatusOpenFailed;
  // All four files are opened for writing before the walk, because one package can add to several
  // of them.
  for (int index = kDetailFile; index <= kDeclaredValueFile; ++index)
    if (spool_open_page(document.spool, true, index) != 1) return fmtframe::kStatusOpenFailed;
  return print_manifest(document);
}

}  // namespace pkgroll
