// One commercial invoice per airbill: its page heads, commodity lines and totals.
#include "commercial_invoice.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/frame_status.h"
#include "formats/frame/shipment_texts.h"
#include "foundation/base/date.h"
#include "foundation/base/decimal_text.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/shipper_address.h"
#include "foundation/tm/tm_packages.h"
#include "kmrnaadt/name_address.h"

namespace exptrade {
namespace {

using foundation::DhlPackageRecord;
using fmtframe::frame_country_name;

// Spools a commercial invoice for each airbill of a request that has commodity lines.
// build_invoices reads the airbill set, opens the spool job and walks the packages in runs that
// share an airbill. For each run commodity_lines counts first, because the page total must be
// known before write_head prints "Page 1 of 2", and write_invoice then prints the lines and
// totals. All text goes through one InvoiceWriter, which remembers a failed write, so the result
// is checked once at the end. The layout depends on the spool's line count and on the sizes below
// agreeing with each other.
constexpr int kLinesPerPage = 58;
constexpr int kWidth = 80;
constexpr int kTotalsLine = 42;  // the totals start after it
constexpr uint8_t kCompressedPrint = 5;
constexpr int kShipperLines = 5;
constexpr int kConsigneeLines = 6;
constexpr int kAddressWidth = 40;

// Lines into the spool job; the first failed write sticks.
class InvoiceWriter {
 public:
  explicit InvoiceWriter(SpoolJob& job) : job_(job) {}
  // The attribute counts the hidden this as argument 1, hence 2 for the format and 3 for the
  // values. The text is built in the spool's own line buffer and cut to its size. After a failure
  // nothing more is written.
  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (failed_) return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(spool_line_buffer(job_), kSpoolLineSize, format, arguments);
    va_end(arguments);
    failed_ = spool_write_line(job_) != 1;
  }
  void blank() { line("%s", ""); }
  // Text beyond 80 characters is cut. "COMMERCIAL INVOICE" has 18, so (80 - 18) / 2 puts 31 blanks
  // before it.
  void centred(const char* text) {
    const int length = static_cast<int>(strnlen(text, kWidth));
    line("%*s%.*s", (kWidth - length) / 2, "", length, text);
  }
  void command(uint8_t code) {
    if (!failed_) failed_ = spool_control_line(job_, code) != 1;
  }
  void new_page() {
    if (!failed_) failed_ = spool_new_page(job_) != 1;
  }
  SpoolJob& job() { return job_; }
  bool failed() const { return failed_; }

 private:
  SpoolJob& job_;
  bool failed_ = false;
};

// A record field may be filled to its last byte without a terminator, so the length is bounded by
// the array size.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Formats any count of hundredths, so 12550 becomes 125.50; the total weight uses it as well.
std::string amount(int64_t cents) {
  char text[32];
  foundation::num_format_decimals(text, sizeof text, cents, 2);
  return text;
}

// The formatted lines stand one after another in the buffer, each with its terminator. The buffer
// starts out zeroed, so lines the address does not need are read as empty strings. The result
// always has the requested number of entries, which lets write_head index them without a check.
std::vector<std::string> address_lines(const AddressRecord* address, int lines, uint32_t flags) {
  std::vector<char> buffer(static_cast<size_t>(lines) * (kAddressWidth + 1) + 1, '\0');
  foundation::na_fmt_addr(address, static_cast<int16_t>(lines), kAddressWidth, buffer.data(), flags);
  std::vector<std::string> out;
  const char* at = buffer.data();
  for (int n = 0; n < lines; ++n, at += std::strlen(at) + 1) out.emplace_back(at);
  return out;
}

// Covers the packages from begin up to, but not including, end. The set is held by reference and
// must outlive the invoice; page counts the heads written so far.
struct Invoice {
  const expform::AirbillSet& set;
  size_t begin, end;
  short pages = 1;
  short page = 0;
};

void write_head(InvoiceWriter& out, Invoice& invoice) {
  const DhlPackageRecord& first = invoice.set.packages[invoice.begin].record;
  out.new_page();
  out.command(kCompressedPrint);
  ++invoice.page;
  const AddressRecord shipper = foundation::shp_address_record(invoice.set.shipper.head);
  for (const std::string& line :
       address_lines(&shipper, kShipperLines,
                     _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE | _KMRNA_FF_INC_COUNTRY |
                         _KMRNA_FF_INC_PHONE))
    out.centred(line.c_str());
  out.blank();
  // The cast relies on the consignee block of the record being laid out like AddressRecord.
  const std::vector<std::string> consignee =
      address_lines(reinterpret_cast<const AddressRecord*>(&first.consignee), kConsigneeLines,
                    _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_CONTACT | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE |
                        _KMRNA_FF_INC_COUNTRY);
  char date[foundation::kDateTextSize];
  foundation::date_format(5, first.ship_date, nullptr, date, sizeof date);
  out.line("Consignee:    %-35.35s      Date: %s", consignee[0].c_str(), date);
  out.line("              %-35.35s     Phone: %s", consignee[1].c_str(), text_of(first.consignee.phone).c_str());
  if (invoice.pages > 1)
    out.line("              %-35.35s      Page: %hd of %hd", consignee[2].c_str(), invoice.page, invoice.pages);
  else
    out.line("              %-35.35s      ", consignee[2].c_str());
  // The first three address lines share their rows with the date, phone and page number; the
  // remaining three stand alone, and empty ones are printed too, to keep the head at a fixed
  // height.
  for (int n = 3; n < kConsigneeLines; ++n) out.line("              %-35.35s", consignee[static_cast<size_t>(n)].c_str());
  out.blank();
  out.centred("COMMERCIAL INVOICE");
  out.blank();
  out.line("%s", "       Country     Complete Detailed             Unit      Sub  Customs");
  out.line("%s", "Units  of Mfg      Description of Goods         Value    Total  Commodity Code");
  out.line("%s", "-----  ----------  ------------------------- -------- --------  ----------------");
}

// The item pointer starts at null for each package and is moved on by every successful call, until
// no commodity line is left.
long commodity_lines(const expform::AirbillSet& set, size_t begin, size_t end, const TransactionFile& file) {
  long lines = 0;
  for (size_t n = begin; n < end; ++n) {
    TransactionItem* item = nullptr;
    while (trn_get_item(file, *set.packages[n].tree, kItemTypeCommodityLine, &item)) ++lines;
  }
  return lines;
}

void write_invoice(InvoiceWriter& out, Invoice& invoice, long lines, const TransactionFile& file) {
  // A head takes 18 lines, leaving 40 of the 58 for goods, but only 24 on the page that also
  // carries the totals. So 24 lines give 39 / 40 + 1 = 1 page and 25 give 40 / 40 + 1 = 2.
  // Changing the head, the page length or kTotalsLine means changing this formula.
  invoice.pages = static_cast<short>((lines + 15) / 40 + 1);
  // No head is written before the loop. The first commodity line brings it through the page-full
  // test, which relies on the page being ended here.
  spool_end_page(out.job());
  long packages = 0, weight = 0;
  int64_t value = 0;
  for (size_t n = invoice.begin; n < invoice.end; ++n) {
    ++packages;
    weight += invoice.set.packages[n].record.weight;
    TransactionItem* item = nullptr;
    while (trn_get_item(file, *invoice.set.packages[n].tree, kItemTypeCommodityLine, &item)) {
      if (spool_page_full(out.job())) write_head(out, invoice);
      const auto line = trn_item_data<CommodityLineData>(*item);
      const int64_t subtotal = trn_commodity_value(line.quantity, line.unit_value);
      // Quantities are thousandths and the printed units are rounded up, so 2001 shows as 3. The
      // subtotal is worked out from the unrounded quantity.
      out.line("%5ld  %-10.10s  %-25.25s %8s %8s  %-16.16s", static_cast<long>((line.quantity + 999) / 1000),
               frame_country_name(line.country_of_manufacture).c_str(), text_of(line.description).c_str(),
               amount(line.unit_value).c_str(), amount(subtotal).c_str(), text_of(line.harmonized_code).c_str());
      value += subtotal;
    }
  }
  if (out.job().line_count > kTotalsLine) write_head(out, invoice);
  while (!out.failed() && out.job().line_count < kTotalsLine) out.blank();
  out.line("Total Packages: %ld", packages);
  // Thousandths of a pound are rounded up to hundredths: 3701 becomes 371 and prints as 3.71.
  out.line("Total Weight:   %s                    Total Value: %s", amount((weight + 9) / 10).c_str(),
           amount(value).c_str());
  out.line("%s", "ALL CURRENCY IN USD");
  out.blank();
  out.line("%s", "These commodities, technology, or software were exported from the United States");
  out.line("%s", "in accordance with the Export Administration regulations. Diversion contrary to");
  out.line("%s", "U.S. law prohibited.");
  out.line("%s", "I/we hereby certify that the information on this invoice is true and correct");
  out.line("%s", "and that the contents of this shipment are as stated above.  I/we do hereby");
  out.line("%s", "authorize DHL Corporation to execute any additional documents necessary for");
  out.line("%s", "the export of merchandise described herein on my/our behalf.");
  out.blank();
  out.blank();
  out.line("%s", "___________________________________________________");
  out.line("%s", "Signature                                                 DHL Airbill Number");
  out.line("                                                          %s",
           invoice.set.packages[invoice.begin].record.airbill);
  out.new_page();
}

}  // namespace

int16_t build_invoices(CommercialInvoices& invoices, TokenList* request, const foundation::FormatHostData* host) {
  if (int16_t status = expform::read_airbill_set(request, host, expform::PieceListing::kTaken, invoices.set);
      status != 0)
    return status;
  // The spool is opened only after the set has been read, so a request that cannot be read opens
  // no job.
  if (int16_t status = fmtframe::frame_open_spool(invoices, 1, kLinesPerPage, 0, kWidth); status != 0) return status;
  InvoiceWriter out(invoices.spool);
  bool printed = false;
  for (size_t begin = 0; begin < invoices.set.packages.size();) {
    const size_t end = expform::airbill_end(invoices.set, begin);
    const long lines = commodity_lines(invoices.set, begin, end, *host->transactions);
    // An airbill without commodity lines gets no page. If that holds for all of them, the call
    // ends with kStatusNothingToPrint.
    if (lines != 0) {
      Invoice invoice{invoices.set, begin, end};
      write_invoice(out, invoice, lines, *host->transactions);
      printed = true;
    }
    begin = end;
  }
  // A failed write is reported ahead of the other results, because printed is set even when the
  // writer had stopped.
  if (out.failed()) return fmtframe::kStatusWriteFailed;
  return printed ? 0 : fmtframe::kStatusNothingToPrint;
}

}  // namespace exptrade
