// The invoice's page heads, weight and commodity lines and its totals at the foot of the last page.
#include "ups_invoice.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "formats/frame/shipment_texts.h"
#include "foundation/base/decimal_text.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/server/print_spool.h"
#include "foundation/tables/shipper_address.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_packages.h"
#include "foundation/tm/tm_request_shipments.h"
#include "kmrnaadt/name_address.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/ups_services.h"

namespace pkgtrade {
namespace {

using fmtframe::frame_country_name;
using fmtframe::frame_short_date;

// Builds the invoice in one pass over the packages of a bundle. build_invoice opens the spool job
// and walks the bundle with visit, which takes the head's data from the first package and has
// write_package print each one; write_totals then closes the document. An Invoice on the stack
// carries the head data, the running sums and the page state between those calls. Page breaks are
// decided per package, not per line. The writer goes quiet after its first failure, so the result
// is tested once at the end.
constexpr int kHeadWidth = 80;
constexpr int kDateEnd = 74;  // the date ends 6 characters before the head's last column
constexpr int kAddressLines = 6;
constexpr int kAddressWidth = 50;
// Three lines of totals, two blank ones, the rule and the word Signature.
constexpr int kTotalsLines = 7;
// One more than the totals take, so at least one blank line parts them from the last package.
constexpr int kTotalsRoom = 8;  // the totals stay on a begun page while this many lines remain
constexpr uint8_t kCompressedPrint = 5;
constexpr uint8_t kHeadEnd = 6;

template <size_t N>
std::string text_of(const char (&field)[N]) {
  // strnlen stops at the array's end, so a field filled to its last byte needs no terminator.
  return std::string(field, strnlen(field, N));
}

// A number with implied decimals right-aligned in width characters.
std::string decimals(int64_t value, int places, int width) {
  // For example, 1502 with 2 places in width 9 gives "    15.02". The width is a minimum: a longer
  // number is not cut but pushes the columns after it to the right.
  char number[32], field[48];
  foundation::num_format_decimals(number, sizeof number, value, places);
  std::snprintf(field, sizeof field, "%*s", width, number);
  return field;
}

std::vector<std::string> address_lines(const AddressRecord* address, int width, uint32_t flags) {
  // Room for six terminated lines and one more byte: 307 bytes at width 50. The lines are read
  // back one after another, each starting past the previous terminator, and the zero fill makes
  // unused ones read as empty strings. The result therefore has six entries whatever the address.
  std::vector<char> buffer(static_cast<size_t>(kAddressLines) * (width + 1) + 1, '\0');
  foundation::na_fmt_addr(address, kAddressLines, static_cast<int16_t>(width), buffer.data(), flags);
  std::vector<std::string> lines;
  const char* at = buffer.data();
  for (int n = 0; n < kAddressLines; ++n, at += std::strlen(at) + 1) lines.emplace_back(at);
  return lines;
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Lines into the spool job; the first failed write sticks.
class InvoiceWriter {
 public:
  explicit InvoiceWriter(SpoolJob& job) : job_(job) {}
  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (failed_) return;
    va_list arguments;
    va_start(arguments, format);
    // Formats straight into the spool's own line buffer; text beyond kSpoolLineSize is cut.
    std::vsnprintf(spool_line_buffer(job_), kSpoolLineSize, format, arguments);
    va_end(arguments);
    failed_ = spool_write_line(job_) != 1;
  }
  // Goes through "%s" so that a percent sign in the text is not taken for a conversion.
  void text(const std::string& text) { line("%s", text.c_str()); }
  void blank_line() { line("%s", ""); }
  void command(uint8_t code) {
    if (!failed_) failed_ = spool_control_line(job_, code) != 1;
  }
  int lines_left() const { return job_.lines_per_page - job_.line_count; }
  bool failed() const { return failed_; }

 private:
  SpoolJob& job_;
  bool failed_ = false;
};

// build_invoice initialises this as {host, out}, so those two must remain the first members. Both
// are borrowed and have to outlive the walk.
struct Invoice {
  const foundation::FormatHostData* host;
  InvoiceWriter& out;
  foundation::UpsShipperRecord shipper{};
  StandardAddressRecord consignee{};
  uint32_t ship_date = 0;
  int64_t weight = 0;          // thousandths of a pound
  int64_t shipping_charge = 0; // cents
  int64_t goods_value = 0;     // cents
  int16_t packages = 0;
  // False before the first page and again when a package does not fit the current one; write_head
  // sets it.
  bool page_begun = false;
};

// "COMMERCIAL INVOICE" has 18 characters and gets (80 - 18) / 2 = 31 spaces. Text of 80 characters
// or more gets none.
std::string centred(const std::string& text) {
  const int length = static_cast<int>(text.size());
  return std::string(length < kHeadWidth ? static_cast<size_t>((kHeadWidth - length) / 2) : 0, ' ') + text;
}

void write_head(Invoice& invoice, bool headings) {
  InvoiceWriter& out = invoice.out;
  out.command(kSpoolNewPage);
  out.command(kCompressedPrint);
  out.text(centred("COMMERCIAL INVOICE"));
  out.blank_line();
  const AddressRecord shipper = foundation::shp_address_record(invoice.shipper.head);
  bool first = true;
  for (const std::string& line :
       address_lines(&shipper, kAddressWidth,
                     _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE | _KMRNA_FF_INC_COUNTRY)) {
    if (blank(line)) continue;
    std::string text = centred(line);
    if (first) {
      const std::string date = "Date: " + frame_short_date(invoice.ship_date);
      // "Date: 8/21/04" has 13 characters, so it starts at 74 - 13 = 61. A shorter line is padded
      // to that column and a longer one cut there: a 50 character name, centred, ends at 65 and
      // loses its last 4.
      const size_t at = date.size() < kDateEnd ? kDateEnd - date.size() : 0;
      if (text.size() < at) text.resize(at, ' ');
      text = text.substr(0, at) + date;
      first = false;
    }
    out.text(text);
  }
  out.blank_line();
  const char* label = "Consignee:";
  for (const std::string& line :
       address_lines(reinterpret_cast<const AddressRecord*>(&invoice.consignee), kAddressWidth,
                     _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_CONTACT | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE |
                         _KMRNA_FF_INC_COUNTRY)) {
    if (blank(line)) break;
    // The label fills its 10 columns on the first line; later lines pass an empty one, which keeps
    // the address aligned.
    out.line("%-10.10s %s", label, line.c_str());
    label = "";
  }
  out.command(kHeadEnd);
  if (headings) {
    out.blank_line();
    // The dashes mark the columns of the commodity line in write_package and add up to
    // kInvoiceWidth, 129. Change the two together.
    out.text("                                                                        Unit    Total Harmonized      License Number &");
    out.text("Units Country of Mfg       Complete Description of Goods               Value    Value Tariff Code     Expiration Date  ECCN");
    out.text("----- -------------------- ---------------------------------------- -------- -------- --------------- ---------------- ----------");
  }
  invoice.page_begun = true;
}

int commodity_count(const TransactionFile& file, TransactionItem& package) {
  int count = 0;
  // A null item starts the search at the first commodity line, and each call moves on from the
  // item it is given.
  TransactionItem* item = nullptr;
  while (trn_get_item(file, package, kItemTypeCommodityLine, &item)) ++count;
  return count;
}

void write_package(Invoice& invoice, TransactionItem& package, const UpsPackageRecord& record) {
  const TransactionFile& file = *invoice.host->transactions;
  InvoiceWriter& out = invoice.out;
  const int lines = commodity_count(file, package);
  // The package needs its commodity lines and one weight line. With 2 lines left, a package of 1
  // commodity line fits and one of 2 starts a new page. A package longer than a whole page still
  // gets just one head and runs on.
  if (invoice.page_begun && out.lines_left() < lines + 1) invoice.page_begun = false;
  if (!invoice.page_begun) write_head(invoice, true);
  invoice.weight += record.weight;
  invoice.shipping_charge += record.total;

  ExportDetailData detail{};
  TransactionItem* item = nullptr;
  const bool has_detail = trn_get_item(file, package, kItemTypeExportDetail, &item) != 0;
  if (has_detail) detail = trn_item_data<ExportDetailData>(*item);
  char dimensions[64] = "";
  // A zero length leaves out all three dimensions.
  if (record.length != 0)
    std::snprintf(dimensions, sizeof dimensions, "   Dimensions %hu x %hu x %hu", record.length, record.width,
                  record.height);
  out.line("Weight:%s lbs.      %-40.40s Dest Ctry: %-20.20s%s", decimals(record.weight, 3, 9).c_str(),
           text_of(detail.package_description).c_str(),
           has_detail ? frame_country_name(detail.destination_country).c_str() : "", dimensions);

  // Back to null, or the search would go on from the export detail found above.
  item = nullptr;
  while (trn_get_item(file, package, kItemTypeCommodityLine, &item)) {
    const auto line = trn_item_data<CommodityLineData>(*item);
    const int64_t value = trn_commodity_value(line.quantity, line.unit_value);
    invoice.goods_value += value;
    const std::string expiry = line.expiry_date != 0 ? frame_short_date(static_cast<uint32_t>(line.expiry_date)) : "";
    // Units are thousandths rounded up to whole ones: 1500 shows as 2, 1 as 1 and 0 as 0. The sum
    // is taken in 64 bits so that adding 999 cannot overflow. The two amounts are 9 wide and bring
    // their own leading blanks, so the format has no space before them.
    out.line("%5ld %-20.20s %-40.40s%s%s %-15.15s %-7.7s %-8.8s %-10.10s",
             static_cast<long>((static_cast<int64_t>(line.quantity) + 999) / 1000),
             frame_country_name(line.country_of_manufacture).c_str(), text_of(line.description).c_str(),
             decimals(line.unit_value, 2, 9).c_str(), decimals(value, 2, 9).c_str(),
             text_of(line.harmonized_code).c_str(), text_of(line.license).c_str(), expiry.c_str(),
             text_of(line.eccn).c_str());
  }
}

uint16_t visit(TransactionItem& package, int16_t position, void* user) {
  Invoice& invoice = *static_cast<Invoice*>(user);
  const auto record = fmtframe::frame_package_record<UpsPackageRecord>(package);
  // Tested before anything is written for the package; the status ends up as build_invoice's
  // result.
  if (ups::ups_is_domestic_service(record.service)) return fmtframe::kStatusNothingToPrint;
  // Positions count from 1. The first package supplies the shipper, consignee and date for every
  // head, and this must precede write_package, which may write one.
  if (position == 1) {
    const uint8_t* shipper = nullptr;
    if (int16_t status = fmtframe::frame_find_shipper(invoice.host, nullptr, record.shipper_id, &shipper); status != 0)
      return static_cast<uint16_t>(status);
    std::memcpy(&invoice.shipper, shipper, sizeof invoice.shipper);
    invoice.consignee = record.consignee;
    invoice.ship_date = record.ship_date;
  }
  ++invoice.packages;
  write_package(invoice, package, record);
  return 0;
}

void write_totals(Invoice& invoice) {
  InvoiceWriter& out = invoice.out;
  // With 8 lines left the totals stay on the page; with 7 they get a page without column headings.
  // The loop below fills down to the last 7 lines. It also tests failed(), because a failed writer
  // adds no lines and lines_left would never fall.
  if (!invoice.page_begun || out.lines_left() < kTotalsRoom) write_head(invoice, false);
  while (!out.failed() && out.lines_left() > kTotalsLines) out.blank_line();
  out.line("Total  Total               All Currency in USD               Total Value: %s",
           decimals(invoice.goods_value, 2, 11).c_str());
  out.line("Units  Weight                                           Shipping Charges: %s",
           decimals(invoice.shipping_charge, 2, 11).c_str());
  out.line("%5hd%s lbs.                                              Total: %s", invoice.packages,
           decimals(invoice.weight, 3, 11).c_str(), decimals(invoice.goods_value + invoice.shipping_charge, 2, 11).c_str());
  out.blank_line();
  out.blank_line();
  out.command(kCompressedPrint);
  out.text("___________________________________________________");
  out.text("Signature");
  // Ends the signature page; the tests see this command as a last page of its own.
  out.command(kSpoolNewPage);
}

}  // namespace

int16_t build_invoice(CommercialInvoice& document, TokenList* request, const foundation::FormatHostData* host) {
  const fmtframe::PrinterRequest printer = fmtframe::frame_read_printer(request);
  // The spool page is the printer's length less 8, so 48 lines give 40. The job is opened before
  // the bundle is read, so a missing BUNDLEID is reported with the job already in the document.
  if (int16_t status = fmtframe::frame_open_spool(document, 1, printer.page_length - kPageMargin, 0, kInvoiceWidth);
      status != 0)
    return status;
  int32_t bundle = 0;
  if (int16_t status = fmtframe::frame_request_bundle(request, &bundle); status != 0) return status;
  if (host == nullptr || host->transactions == nullptr) return fmtframe::kStatusUnexpectedContent;
  InvoiceWriter out(document.spool);
  Invoice invoice{host, out};
  if (uint16_t status =
          trn_walk_bundle(*host->transactions, bundle, offsetof(UpsPackageRecord, package_m), visit, &invoice);
      status != 0)
    return static_cast<int16_t>(status);
  write_totals(invoice);
  // visit does not look at write failures, so the walk runs to its end and a failure surfaces
  // here.
  return out.failed() ? fmtframe::kStatusWriteFailed : 0;
}

}  // namespace pkgtrade
