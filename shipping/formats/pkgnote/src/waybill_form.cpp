// The waybill's fields at their places on the two stocks.
#include "waybill_form.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/form_grid.h"
#include "formats/frame/shipment_texts.h"
#include "foundation/base/text_wrap.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_address.h"
#include "foundation/tm/tm_packages.h"
#include "kmrnaadt/name_address.h"
#include "ups/data/ups_package_items.h"
#include "waybill_text.h"

namespace pkgnote {
namespace {

using namespace fmtframe;

// Places the fields of a gathered shipment on a grid of 31 rows and sends it to the reply.
// write_waybill adds the printer's advance, lets the put_ functions each fill their own area
// through one Form, then emits the grid, frees it and adds a closing command. Most values come
// from the summary; the export details and the third-party item are read from the transaction file
// through the first package. The two stocks differ in rows and columns, so most areas choose their
// positions by stock.
constexpr int16_t kPrintCommand = 154;
constexpr uint16_t kRows = 31;
constexpr int kAddressLines = 5;
constexpr int kAddressWidth = 34;
constexpr int kDescriptionWidth = 19;
constexpr int kInstructionWidth = 21;
constexpr const char* kSeeInvoice = "See Comm Inv";

// Service codes the form marks in rows of their own.
constexpr int16_t kStandardToCanada = 10;
constexpr int16_t kWorldwideExpress = 11;
constexpr int16_t kWorldwideExpressPlus = 13;
constexpr int16_t kWorldwideExpedited = 12;
constexpr int16_t kWorldwideExpeditedPlus = 14;

// The customs details' export document mark (SED type) and its marks on the form.
constexpr int16_t kDutiesShipper = 1;
constexpr int16_t kDutiesAuthorized = 2;
constexpr int16_t kDutiesExport = 3;
constexpr size_t kAuthorizationShown = 8;

// Where a field lands: its row and its column before the shift.
class Form {
 public:
  // The grid is held by reference, so it must outlive the Form. The shift is added to every column
  // here and nowhere else, so callers pass unshifted columns.
  Form(FormGrid& grid, int shift) : grid_(grid), shift_(shift) {}
  void text(int row, int column, int width, const std::string& value, int16_t alignment = kGridLeft) {
    grid_put(grid_, row, shift_ + column, width, kGridText, 0, alignment, 0, value.c_str());
  }
  void number(int row, int column, int width, int32_t value, int16_t decimals = 0) {
    // The grid gets the address of a 32-bit value, and kGridLong must keep matching that type.
    grid_put(grid_, row, shift_ + column, width, kGridLong, decimals, kGridCenter, 0, &value);
  }
  void mark(int row, int column) { text(row, column, 1, "X"); }
  // Word-wrapped lines of width from row to last.
  int wrapped(int row, int last, int column, int width, const std::string& value) {
    // The cursor moves through value, and the segment has one byte more than the width for the
    // terminator. Writing stops at the end of the text or after row last, dropping the rest. The
    // result is the next free row: text filling rows 7 and 8 returns 9. A start beyond last writes
    // nothing and comes back unchanged.
    const char* cursor = value.c_str();
    std::string segment(static_cast<size_t>(width) + 1, '\0');
    for (; row <= last && foundation::txt_wrap_next(&cursor, static_cast<size_t>(width), segment.data()); ++row)
      text(row, column, width, segment.c_str());
    return row;
  }

 private:
  FormGrid& grid_;
  int shift_;
};

// Rounds up to the next pound: 1000 gives 1, 1001 gives 2 and 0 stays 0.
int32_t whole_pounds(int64_t thousandths) { return static_cast<int32_t>((thousandths + 999) / 1000); }

void put_address(Form& form, int row, const AddressRecord* address) {
  // Holds up to five texts one behind the other, each with its own terminator, which is why the
  // loop steps by length plus one. The buffer starts zeroed, so lines the formatter does not fill
  // read as empty texts.
  char lines[kAddressLines * (kAddressWidth + 1) + 1] = {};
  foundation::na_fmt_addr(address, kAddressLines, kAddressWidth, lines,
                          _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE);
  const char* at = lines;
  for (int n = 0; n < kAddressLines; ++n, at += std::strlen(at) + 1) form.text(row + n, 2, kAddressWidth, at);
}

void put_parties(Form& form, const WaybillSummary& summary, const ExportDetailData& detail) {
  const foundation::UpsShipperRecord& shipper = summary.shipper;
  const UpsPackageRecord& first = summary.first_record;
  form.text(1, 2, 15, text_of(shipper.account));
  form.text(1, 17, 19, text_of(shipper.employer_id));
  form.text(3, 2, 15, text_of(shipper.head.contact));
  form.text(3, 17, 19, text_of(shipper.head.phone));
  const AddressRecord from = foundation::shp_address_record(shipper.head);
  put_address(form, 5, &from);
  form.text(10, 23, 13, frame_country_name(shipper.head.country));
  form.text(12, 2, 15, text_of(first.rcpacct));
  // Comes from the first package's export details; without them the field is empty.
  form.text(12, 17, 19, text_of(detail.customs_id));
  form.text(14, 2, 15, text_of(first.consignee.contact));
  form.text(14, 17, 19, text_of(first.consignee.phone));
  // The consignee is read in place as an AddressRecord, while the shipper's address is converted
  // first. This relies on the two layouts agreeing, so a change to either must keep them in step.
  put_address(form, 16, reinterpret_cast<const AddressRecord*>(&first.consignee));
  form.text(21, 23, 13, frame_country_name(first.consignee.country_id));
}

void put_billing(Form& form, const WaybillSummary& summary, int16_t stock, const TransactionFile& file) {
  const UpsPackageRecord& first = summary.first_record;
  // Only pay type 1 depends on the stock, with column 28 or 29. A type other than 1, 2 or 6 leaves
  // the row unmarked.
  switch (first.paytype) {
    case 1: form.mark(24, stock == kStock993 ? 28 : 29); break;
    case 2: form.mark(24, 6); break;
    case 6: form.mark(24, 1); break;
    default: break;
  }
  TransactionItem* item = nullptr;
  // The third party is printed only if the package has its flag set and the item is stored;
  // otherwise its rows stay empty.
  if (first.tpb == 0 || !trn_get_item(file, *summary.first, ups::kItemTypeThirdParty, &item)) return;
  // The item's layout holds its header.
  ups::UpsThirdPartyItem party{};
  // The copy is limited by the smaller of the two sizes: a short item leaves the remaining fields
  // zero, and a long one cannot write past the structure.
  std::memcpy(&party, item->bytes().data(), std::min(item->bytes().size(), sizeof party));
  StandardAddressRecord address{};
  std::memcpy(&address, party.address, sizeof party.address);
  const std::string account = text_of(party.account);
  if (stock == kStock993) {
    form.text(29, 1, 35, text_of(address.company));
    form.text(31, 1, 20, frame_country_name(address.country_id));
    form.text(31, 22, 14, account);
  } else {
    // This stock has a box to mark when an account is given, and blanks alone do not count. It
    // shows the account where the other stock shows the country, and prints no country.
    if (!trimmed(account).empty()) form.mark(29, 2);
    form.text(29, 19, 17, text_of(address.company));
    form.text(31, 1, 20, account);
  }
}

void put_service(Form& form, int16_t service) {
  // Each service marks two rows, the chosen one and the next: 12 and 14 mark rows 9 and 10, 11 and
  // 13 mark 7 and 8, 10 marks 12 and 13. Any other code keeps row 6.
  int row = 6;
  if (service == kStandardToCanada) row = 12;
  else if (service == kWorldwideExpedited || service == kWorldwideExpeditedPlus) row = 9;
  else if (service == kWorldwideExpress || service == kWorldwideExpressPlus) row = 7;
  form.text(row, 37, 3, "XXX");
  form.text(row + 1, 37, 3, "XXX");
}

void put_shipment(Form& form, const WaybillSummary& summary, int16_t stock) {
  const UpsPackageRecord& first = summary.first_record;
  form.number(17, 37, 6, first.package_m);
  // A letter shows LTR in place of its weight, and its billed weight stays blank.
  if (first.pkg_type == kUpsPkgLetter) {
    form.text(17, 43, 7, "LTR", kGridCenter);
  } else {
    form.number(17, 43, 7, whole_pounds(summary.weight));
    form.number(17, 50, 7, whole_pounds(summary.billed_weight));
  }
  form.text(17, 57, 4, text_of(first.zone), kGridCenter);
  // Not agreed covers two cases, packages with different descriptions and no description at all;
  // both point to the invoice. An agreed text may wrap over rows 19 to 21.
  if (!summary.description.agreed()) {
    form.text(19, 37, kDescriptionWidth, "See Commercial");
    form.text(20, 37, kDescriptionWidth, "Invoice");
  } else {
    form.wrapped(19, 21, 37, kDescriptionWidth, summary.description.value);
  }
  if (summary.every_package_documents) form.mark(19, 58);
  // The customs total is kept in cents and so takes two decimals; the declared value is in whole
  // dollars and takes none.
  form.number(23, 37, 12, static_cast<int32_t>(summary.customs_value), 2);
  form.number(23, 49, 12, static_cast<int32_t>(summary.declared_value));
  const bool old_stock = stock == kStock993;
  form.text(old_stock ? 25 : 26, 38, 23, text_of(first.invoice));
  form.text(old_stock ? 27 : 28, 38, 23, text_of(first.ref));
  form.text(old_stock ? 31 : 29, 63, 8, frame_short_date(first.ship_date));
  const int instructions = old_stock ? 10 : 7;
  int row = instructions;
  // Three rows are available, 10 to 12 on the older stock and 7 to 9 on the other. Saturday
  // delivery uses the first, leaving two for the instructions, and is printed for service 11 but
  // not 13. As row carries on from text to text and the newest come first, the older ones are cut
  // off when the rows run out.
  if (first.satdel != 0 && first.service == kWorldwideExpress) form.text(row++, 62, kInstructionWidth, "Saturday Delivery");
  for (const std::string& text : summary.instructions)
    row = form.wrapped(row, instructions + 2, 62, kInstructionWidth, text);
}

std::string shared_country(const SharedValue<int16_t>& country) {
  return country.agreed() ? frame_country_name(country.value) : kSeeInvoice;
}

// The export papers: shipper's own, an authorised agent's, or the shipper's export declaration
// with the commodity codes, licence and countries.
void put_duties(Form& form, const WaybillSummary& summary, const ExportDetailData& detail, int16_t stock) {
  const bool old_stock = stock == kStock993;
  // Types 1 and 2 finish within their case, type 3 goes on below the switch, and any other value,
  // including the 0 of missing export details, leaves the area empty.
  switch (detail.sed_type) {
    case kDutiesShipper:
      if (old_stock) form.mark(16, 62);
      else form.mark(13, 79);
      return;
    case kDutiesAuthorized: {
      // A shorter number is taken whole. On the older stock it goes beside a mark; on the other it
      // stands alone.
      const std::string authorization = text_of(summary.shipper.authorization).substr(0, kAuthorizationShown);
      if (old_stock) {
        form.mark(17, 62);
        form.text(17, 75, static_cast<int>(kAuthorizationShown), authorization);
      } else {
        form.text(15, 71, static_cast<int>(kAuthorizationShown), authorization);
      }
      return;
    }
    case kDutiesExport: break;
    default: return;
  }
  if (old_stock) form.mark(18, 62);
  else form.mark(17, 79);
  // Base row for the codes; the licence goes two rows lower, on 22 or 21.
  const int codes = old_stock ? 20 : 19;
  form.text(codes, 62, 12, summary.harmonized_code.agreed() ? summary.harmonized_code.value : "See Com Inv");
  form.text(codes, 74, 9, summary.eccn.agreed() ? summary.eccn.value : "See Inv");
  std::string license = "See Commercial Inv";
  // The licence and its expiry date are printed as a pair, so if either differs between commodity
  // lines or was never given, the reference to the invoice replaces both.
  if (summary.license.agreed() && summary.license_expiry.agreed())
    license = summary.license.value + ", " + frame_short_date(static_cast<uint32_t>(summary.license_expiry.value));
  form.text(codes + 2, 62, 21, license);
  if (old_stock) {
    // The older stock has its two boxes one above the other, rows 24 and 25 in column 63; the
    // other has them side by side in row 24, columns 68 and 75.
    form.mark(detail.related != 0 ? 24 : 25, 63);
    form.text(24, 69, 14, shared_country(summary.origin));
    form.text(26, 69, 14, shared_country(summary.destination));
  } else {
    form.mark(24, detail.related != 0 ? 68 : 75);
    // The origin is not printed here for this stock: write_waybill puts it in row 31 whatever the
    // export type.
    form.text(23, 62, 21, shared_country(summary.destination));
  }
}

void put_advance(int16_t model, TokenList* reply) {
  // Models 1, 5 and 8 reach the form by 11, 14 or 18 single commands of value 2. For another model
  // the count is 0, so one command of value 1 is sent and the loop does nothing.
  const int count = model == 1 ? 11 : model == 5 ? 14 : model == 8 ? 18 : 0;
  if (count == 0) foundation::tok_add_short(reply, kPrintCommand, 0, 1);
  for (int n = 0; n < count; ++n) foundation::tok_add_short(reply, kPrintCommand, 0, 2);
}

}  // namespace

void write_waybill(const WaybillSummary& summary, const WaybillPrinter& printer, const TransactionFile& file,
                   TokenList* reply) {
  ExportDetailData detail{};
  TransactionItem* item = nullptr;
  // Taken from the first package alone, unlike the totals in the summary. If the item is missing,
  // detail stays zeroed.
  if (trn_get_item(file, *summary.first, kItemTypeExportDetail, &item)) detail = trn_item_data<ExportDetailData>(*item);
  // Models 1 and 8 print the older stock two columns further right, so a field at column 2 lands
  // at 4.
  const int shift = (printer.model == 1 || printer.model == 8) && printer.stock == kStock993 ? 2 : 0;

  // The reply is built in print order, so the advance has to be added before the grid is emitted.
  put_advance(printer.model, reply);
  FormGrid grid;
  // A negative width becomes 0; converted directly to an unsigned type it would turn into a very
  // large one.
  grid_create(grid, kRows, static_cast<uint16_t>(printer.columns > 0 ? printer.columns : 0));
  Form form(grid, shift);
  put_parties(form, summary, detail);
  put_billing(form, summary, printer.stock, file);
  put_service(form, summary.first_record.service);
  put_shipment(form, summary, printer.stock);
  put_duties(form, summary, detail, printer.stock);
  if (printer.stock == kStock295) form.text(31, 37, 24, shared_country(summary.origin));
  // All fields must be in the grid by now, and it can be freed only after it has been emitted.
  grid_emit(grid, reply);
  grid_free(grid);
  foundation::tok_add_short(reply, kPrintCommand, 0, 1);
}

}  // namespace pkgnote
