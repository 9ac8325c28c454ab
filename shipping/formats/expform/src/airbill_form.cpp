// The airbill's fields on its form.
#include "airbill_form.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/form_grid.h"
#include "formats/frame/shipment_texts.h"
#include "foundation/base/date.h"
#include "foundation/base/decimal_text.h"
#include "foundation/base/text_wrap.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_address.h"
#include "foundation/tm/tm_packages.h"
#include "kmrnaadt/name_address.h"

namespace expform {
namespace {

using foundation::DhlPackageRecord;
using namespace fmtframe;

// Turns one airbill's range of packages into a filled character grid and sends it to the reply
// token list. write_airbill has summarise fold the range into totals and differ flags, queues the
// printer's advance, places fields by fixed row and column, then emits and frees the grid.
// Shipment-wide fields come from the range's first package, while pieces, weights and customs
// entries come from the summary. Advance, grid and closing print command go into the same reply,
// so their order has to stay.
constexpr int16_t kPrintCommand = 154;
constexpr uint16_t kRows = 36;
constexpr uint16_t kColumns = 80;
constexpr int kAddressLines = 4;
constexpr int kFieldWidth = 30;
constexpr const char* kSeeInvoice = "See Comm Inv";

// What the form prints of all the airbill's packages.
struct AirbillSummary {
  int16_t pieces = 0;
  int32_t weight = 0;      // thousandths of a pound
  int32_t dim_weight = 0;  // pounds
  int32_t declared = 0;    // dollars
  int32_t detail_value = 0;  // cents
  bool has_detail = false;
  bool has_commodity = false;
  ExportDetailData first_detail{};
  CommodityLineData first_commodity{};
  bool descriptions_differ = false;
  bool countries_differ = false;
  bool tariffs_differ = false;
  bool licences_differ = false;
};

// Fixed record fields may fill their whole array without a terminator, so the scan stops at N, the
// size deduced from the array.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Items are compared with the first one found, not with the previous one; if all match the first,
// they match each other. A package lacking an item still counts in pieces and weights but sets no
// differ flag.
AirbillSummary summarise(const AirbillSet& set, size_t begin, size_t end, const TransactionFile& file) {
  AirbillSummary summary;
  for (size_t n = begin; n < end; ++n) {
    const DhlPackageRecord& p = set.packages[n].record;
    ++summary.pieces;
    summary.weight += p.weight;
    summary.dim_weight += p.dim_weight;
    summary.declared += p.declared_value;
    TransactionItem& tree = *set.packages[n].tree;
    TransactionItem* item = nullptr;
    if (trn_get_item(file, tree, kItemTypeExportDetail, &item)) {
      const auto detail = trn_item_data<ExportDetailData>(*item);
      summary.detail_value += detail.customs_value;
      if (!summary.has_detail) {
        summary.first_detail = detail;
        summary.has_detail = true;
      } else {
        // The |= keeps a difference once found: descriptions A, B, A still end as differing.
        summary.descriptions_differ |= text_of(detail.package_description) != text_of(summary.first_detail.package_description);
        summary.countries_differ |= detail.destination_country != summary.first_detail.destination_country;
      }
    }
    item = nullptr;
    if (trn_get_item(file, tree, kItemTypeCommodityLine, &item)) {
      const auto line = trn_item_data<CommodityLineData>(*item);
      if (!summary.has_commodity) {
        summary.first_commodity = line;
        summary.has_commodity = true;
      } else {
        summary.tariffs_differ |= text_of(line.harmonized_code) != text_of(summary.first_commodity.harmonized_code);
        summary.licences_differ |= text_of(line.license) != text_of(summary.first_commodity.license);
      }
    }
  }
  return summary;
}

void put_text(FormGrid& grid, int row, int column, int width, const std::string& text) {
  grid_put(grid, row, column, width, kGridText, 0, kGridLeft, 0, text.c_str());
}
void put_right(FormGrid& grid, int row, int column, int width, int32_t number) {
  grid_put(grid, row, column, width, kGridLong, 0, kGridRight, 0, &number);
}

// Up to four lines of the library's address.
void put_address(FormGrid& grid, int row, int column, const AddressRecord* address, uint32_t flags) {
  // Room for four lines of 30 characters with their terminators, plus one byte: 4 * 31 + 1 = 125.
  // Lines follow each other in one run; zero filling makes unwritten ones read as empty strings,
  // which the loop below passes one byte at a time.
  char buffer[kAddressLines * (kFieldWidth + 1) + 1] = {};
  foundation::na_fmt_addr(address, kAddressLines, kFieldWidth, buffer, flags);
  const char* at = buffer;
  for (int line = 0; line < kAddressLines; ++line, at += std::strlen(at) + 1) put_text(grid, row + line, column, kFieldWidth, at);
}

// Models 1, 5 and 8 get 16, 18 and 24 print commands of value 2. Any other model gets a single
// command of value 1, and the loop then runs zero times.
void put_advance(int16_t model, TokenList* reply) {
  const int count = model == 1 ? 16 : model == 5 ? 18 : model == 8 ? 24 : 0;
  if (count == 0) foundation::tok_add_short(reply, kPrintCommand, 0, 1);
  for (int n = 0; n < count; ++n) foundation::tok_add_short(reply, kPrintCommand, 0, 2);
}

// Without an export detail the block stays blank. A common description wraps over rows 22 to 25;
// text beyond the fourth piece is dropped, as the row test ends the loop before another wrap.
void put_description(FormGrid& grid, const AirbillSummary& summary) {
  if (!summary.has_detail) return;
  if (summary.descriptions_differ) {
    put_text(grid, 22, 35, kFieldWidth, "See Commercial Invoice");
    return;
  }
  const std::string description = text_of(summary.first_detail.package_description);
  const char* cursor = description.c_str();
  char piece[kFieldWidth + 1];
  for (int row = 22; row <= 25 && foundation::txt_wrap_next(&cursor, kFieldWidth, piece); ++row)
    put_text(grid, row, 35, kFieldWidth, piece);
}

// The customs fields of an international package with dutiable contents.
void put_customs(FormGrid& grid, const AirbillSummary& summary, const AirbillSet& set) {
  char value[32];
  foundation::num_format_decimals(value, sizeof value, summary.detail_value, 2);
  char field[32];
  // put_text aligns left, so this padding does the right alignment: a six-character amount gets
  // three leading spaces.
  std::snprintf(field, sizeof field, "%9s", value);
  put_text(grid, 28, 35, 9, field);
  // With no commodity line, first_commodity is still zeroed, so licence and tariff come out as
  // empty text.
  put_text(grid, 28, 50, 14, summary.licences_differ ? kSeeInvoice : text_of(summary.first_commodity.license));
  put_text(grid, 30, 35, 14, summary.tariffs_differ ? kSeeInvoice : text_of(summary.first_commodity.harmonized_code));
  // has_detail is tested so that the country of a zeroed record is not looked up.
  put_text(grid, 30, 50, 14,
           summary.countries_differ ? kSeeInvoice
           : summary.has_detail     ? frame_country_name(summary.first_detail.destination_country)
                                    : "");
  put_text(grid, 32, 35, 14, text_of(set.shipper.tax_id));
}

}  // namespace

// begin must be below end, since packages[begin] is read unconditionally.
void write_airbill(const AirbillSet& set, size_t begin, size_t end, const TransactionFile& file,
                   const AirbillPrinter& printer, TokenList* reply) {
  const AirbillSummary summary = summarise(set, begin, end, file);
  const DhlPackageRecord& first = set.packages[begin].record;
  const foundation::DhlShipperRecord& shipper = set.shipper;
  const bool shipper_fields = !printer.pre_addressed;
  put_advance(printer.model, reply);

  FormGrid grid;
  grid_create(grid, kRows, kColumns);
  if (shipper_fields) {
    put_text(grid, 1, 14, 14, "SPS " + text_of(first.airbill));
    put_text(grid, 3, 68, 3, text_of(shipper.airport));
    put_text(grid, 6, 2, 9, text_of(shipper.account));
    put_text(grid, 8, 2, 30, text_of(shipper.head.company));
    const AddressRecord address = foundation::shp_address_record(shipper.head);
    put_address(grid, 12, 2, &address, _KMRNA_FF_INC_ADDRESS);
    put_text(grid, 17, 2, 15, text_of(shipper.head.postal));
  }
  // Printed on both stocks, as is all that follows, including the shipper's contact and phone.
  put_text(grid, 3, 75, 3, text_of(first.destination));
  put_text(grid, 6, 15, 18, text_of(first.reference));
  grid_put(grid, 6, 68, 5, kGridShort, 0, kGridLeft, 0, &summary.pieces);
  if (first.packaging == foundation::kDhlPackagingLetter) {
    put_text(grid, 9, 75, 2, "XD");
  } else {
    // Rounds thousandths up to hundredths: 1501 gives (1501 + 9) / 10 = 151, while 1500 stays 150.
    const int32_t hundredths = (summary.weight + 9) / 10;
    grid_put(grid, 9, 68, 9, kGridLong, 2, kGridCenter, 0, &hundredths);
  }
  put_text(grid, 10, 2, 30, text_of(shipper.head.contact));
  if (first.service == 1) put_text(grid, 13, 35, 1, "X");
  put_text(grid, 13, 51, 1, "X");
  // One piece shows its own measurements and several show a text instead; the summed dimensional
  // weight prints either way.
  if (summary.dim_weight != 0) {
    if (summary.pieces == 1) {
      put_right(grid, 13, 67, 3, first.length);
      put_right(grid, 13, 72, 3, first.width);
      put_right(grid, 13, 77, 3, first.height);
    } else {
      put_text(grid, 13, 67, 8, "Multi Pc");
    }
    put_right(grid, 16, 68, 9, summary.dim_weight);
  }
  // Service 2 marks row 14 with documents and row 15 without, and only the latter fills the
  // customs fields.
  const bool dutiable = first.service == 2 && first.documents == 0;
  if (first.service == 2 && first.documents != 0) put_text(grid, 14, 35, 1, "X");
  if (dutiable) put_text(grid, 15, 35, 1, "X");
  put_text(grid, 17, 18, 14, text_of(shipper.head.phone));
  if (first.saturday_delivery != 0) put_text(grid, 18, 35, 1, "X");
  if (first.proof_of_delivery != 0) put_text(grid, 19, 35, 1, "X");
  put_text(grid, 20, 2, 30, text_of(first.consignee.company));
  if (summary.declared != 0) put_right(grid, 20, 54, 5, summary.declared);
  put_text(grid, 22, 2, 30, text_of(first.consignee.contact));
  put_description(grid, summary);
  // The consignee is viewed in place as an AddressRecord, so its layout must keep matching that
  // type. The country is requested here, unlike for the shipper's address.
  put_address(grid, 24, 2, reinterpret_cast<const AddressRecord*>(&first.consignee),
              _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_COUNTRY);
  if (dutiable) put_customs(grid, summary, set);
  put_text(grid, 29, 2, 15, text_of(first.consignee.postal));
  put_text(grid, 29, 18, 14, text_of(first.consignee.phone));
  if (first.duty_paid != 0) put_text(grid, 34, 45, 1, "X");
  put_text(grid, 35, 1, 21, "SIGNATURE ON MANIFEST");
  char date[foundation::kDateTextSize];
  foundation::date_format(3, first.ship_date, nullptr, date, sizeof date);
  // Puts the date text in pairs at columns 25, 28 and 31. Each part needs 2 * part + 2 characters,
  // so a four-character text fills two places and stops.
  for (int part = 0; part < 3 && std::strlen(date) >= static_cast<size_t>(2 * part + 2); ++part)
    put_text(grid, 35, 25 + 3 * part, 2, std::string(date + 2 * part, 2));
  grid_emit(grid, reply);
  grid_free(grid);
  foundation::tok_add_short(reply, kPrintCommand, 0, 1);
}

}  // namespace expform
