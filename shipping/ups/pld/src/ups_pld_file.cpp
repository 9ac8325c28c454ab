// Writing the PLD file of a close-out file.
#include "ups/pld/ups_pld_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/ipc/address_stubs.h"
#include "foundation/base/date.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_shipments.h"
#include "kmrnaadt/name_address.h"
#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_check_digits.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_package_record.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups/rating/ups_services.h"
#include "ups_link_tokens.h"
#include "ups_pld_output.h"
#include "ups_pld_record.h"

namespace ups {

namespace {

// Turns a close-out's packages into a PLD file of fixed-position records. pld_write_file reads the
// packages in order, gathers neighbours of one shipment and passes each group to PldWriter, which
// writes through a PldOutput. The calls must run head, then shipment for each group, then finish,
// because finish patches the shipment count into a record head wrote. The close-out must already
// carry its page tag from ups_next_pld_page, or nothing is written. Write errors are not checked
// one by one: PldOutput remembers the first and its finish reports it.
constexpr int16_t kUnexpectedContent = 2;
constexpr int16_t kFailedToOpen = 45;
constexpr int16_t kFileWriteFailure = 50;
constexpr int16_t kUnitedStates = 998;
// The "*B" record follows the 68-byte header and the 56-byte "*A" record: 68 + 56 = 124. The count
// sits 12 bytes into it, at 136. Resizing either earlier record in head means changing this too.
constexpr off_t kBookRecordOffset = 124;
constexpr off_t kShipmentCountOffset = kBookRecordOffset + 12;

// One package with what its child items add; detail means something only while has_detail is set.
struct Package {
  UpsPackageRecord record{};
  bool has_detail = false;
  ExportDetailData detail{};
  std::vector<CommodityLineData> lines;
};

// A zero date gives empty text, which leaves the date field without a value instead of formatting
// day zero.
std::string date_text(foundation::DateLong value) {
  if (value == 0) return "";
  char text[foundation::kDateTextSize];
  return foundation::date_format(11, value, nullptr, text, sizeof text);
}

std::string country_code(int16_t id) {
  // The code may fill its array with no terminating null, hence strnlen bounded by the array size.
  const CountryRow* row = foundation::na_get_country_info(-1, id, nullptr, nullptr);
  return row != nullptr ? std::string(row->code, strnlen(row->code, sizeof row->code)) : std::string();
}

std::string postal_code(const StandardAddressRecord& address) {
  if (address.country_id == kUnitedStates) {
    // A number whose last four digits are zero has no extension and is written as five digits,
    // zero-padded: 21390000 / 10000 = 2139 gives "02139". Zero, or a number with an extension,
    // falls back to the postal text.
    if (address.zip_number != 0 && address.zip_number % 10000 == 0) {
      char zip[16];
      std::snprintf(zip, sizeof zip, "%05u", address.zip_number / 10000);
      return zip;
    }
    return std::string(pld_text(address.postal));
  }
  // Outside the United States the text is kept as entered, less its unprintable characters.
  std::string printable;
  for (char c : pld_text(address.postal))
    if (std::isprint(static_cast<unsigned char>(c))) printable += c;
  return printable;
}

// The part of a text that did not fit an earlier field. The test comes first because substr throws
// when from lies past the end. The result points into the caller's text, which must outlive it.
std::string_view piece(std::string_view text, size_t from) { return from < text.size() ? text.substr(from) : ""; }

// A service outside the table gives an empty code, not an error, so a new service needs a line
// here.
const char* service_code(int16_t service) {
  switch (service) {
    case 1: return "03";
    case 2: return "01";
    case 3: return "13";
    case 4: return "02";
    case 8: return "12";
    case 24: return "14";
    case 25: return "59";
    case 10: return "11";
    case 11:
    case 13: return "07";
    case 12:
    case 14: return "08";
    default: return "";
  }
}

int packaging(int16_t type) {
  switch (type) {
    case kUpsPkgPak: return 4;
    case kUpsPkgBox: return 21;
    case kUpsPkgTube: return 3;
    case kUpsPkgLetter: return 1;
    default: return 2;
  }
}

// The order of the tests differs by service. A domestic package with paytype 2 is "CBS" or "COL"
// even when tpb is set, while an international one with tpb is "TPB" whatever its paytype.
std::string payment(const UpsPackageRecord& p) {
  if (ups_is_domestic_service(p.service)) {
    if (p.paytype == 2) return p.consignee_billing ? "CBS" : "COL";
    return p.tpb ? "TPB" : "PRE";
  }
  if (p.tpb) return "TPB";
  if (p.paytype == 1) return "SDT";
  return p.paytype == 2 ? "COL" : "PRE";
}

// The view points into p, so it must not outlive the package.
std::string_view description(const Package& p) {
  return p.has_detail ? pld_text(p.detail.package_description) : std::string_view();
}

// Holds references to the shipper and the output, so both must outlive the writer.
class PldWriter {
 public:
  PldWriter(const foundation::UpsShipperRecord& shipper, PldOutput& out) : shipper_(shipper), out_(out) {}

  void head(foundation::DateLong day, const PldTagInfo& info) {
    PldRecord header(68);
    header.text(0, 4, "0003").text(4, 2, "49").text(6, 24, pld_text(shipper_.pld_mailbox), true);
    header.text(30, 10, "3.1.93").text(40, 8, date_text(day)).number(48, 15, info.sequence).text(63, 5, "00001");
    PldRecord shipper(56);
    shipper.text(0, 2, "*A").text(2, 10, pld_shipper_number(shipper_), true);
    shipper.text(12, 3, country_code(shipper_.head.country)).text(15, 15, pld_text(shipper_.employer_id));
    shipper.text(52, 4, "0001");
    PldRecord book(18);
    // The six-digit count is written as 0 to hold its place; finish fills it in once the shipments
    // are known.
    book.text(0, 2, "*B").number(2, 7, info.book).number(9, 3, info.page).number(12, 6, 0);
    out_.write(header.bytes());
    out_.write(shipper.bytes());
    out_.write(book.bytes());
  }

  // Writes one group as "*D", then "*E" if international, "*I" if billed to a third party, the
  // "*K" lines and last the "*L" packages. The first package decides for the whole group which of
  // the optional records appear. An empty group writes nothing and isn't counted, so the caller
  // may flush without checking.
  void shipment(const std::vector<Package>& packages) {
    if (packages.empty()) return;
    const UpsPackageRecord& first = packages.front().record;
    const bool international = !ups_is_domestic_service(first.service);
    out_.write(shipment_record(packages).bytes());
    if (international) out_.write(international_record(packages).bytes());
    if (first.tpb) out_.write(billing_record(first).bytes());
    // Commodity numbers run through the whole shipment: packages with 2 and 1 lines give 1, 2 and
    // 3.
    int line_number = 0;
    for (const Package& p : packages)
      for (const CommodityLineData& line : p.lines) out_.write(commodity_record(line, ++line_number).bytes());
    for (const Package& p : packages) out_.write(package_record(p).bytes());
    ++shipments_;
  }

  // The shipment count into the "*B" record.
  void finish() {
    PldRecord count(6);
    count.number(0, 6, shipments_);
    out_.patch(kShipmentCountOffset, count.bytes().data(), 6);
  }

 private:
  // The consignee, payment and service come from the first package, while weight, package count
  // and commodity line count are totals over the group.
  PldRecord shipment_record(const std::vector<Package>& packages) {
    const UpsPackageRecord& p = packages.front().record;
    int64_t weight = 0;
    size_t lines = 0;
    for (const Package& each : packages) {
      weight += each.record.weight;
      lines += each.lines.size();
    }
    const StandardAddressRecord& to = p.consignee;
    PldRecord r(519);
    r.text(0, 2, "*D").text(2, 35, pld_text(p.tracknbr)).text(37, 3, payment(p)).text(40, 3, "LBS").text(43, 3, "USD");
    // The raw weights are summed before the conversion, so rounding, if there is any, happens once
    // for the shipment and not per package.
    r.number(46, 5, static_cast<int64_t>(packages.size())).signed_number(51, 17, 0).signed_number(68, 17, pld_tenths(weight));
    r.text(85, 2, "IN").text(161, 35, pld_text(shipper_.head.contact)).flag(218, p.cwt_member != 0);
    r.text(223, 30, pld_text(p.rcpid)).text(253, 10, ups_shipper_number(pld_text(p.rcpacct)), true);
    r.text(263, 35, pld_text(to.company)).text(298, 35, pld_text(to.address1)).text(333, 35, pld_text(to.address2));
    r.text(403, 30, pld_text(to.city)).text(433, 5, pld_text(to.state)).text(438, 9, postal_code(to));
    r.text(447, 3, country_code(to.country_id)).text(450, 15, description(packages.front()));
    r.flag(502, p.dest_charge != 0).flag(503, !ups_is_domestic_service(p.service)).flag(508, p.tpb != 0);
    r.number(510, 3, static_cast<int64_t>(lines)).number(513, 6, static_cast<int64_t>(packages.size()));
    return r;
  }

  PldRecord international_record(const std::vector<Package>& packages) {
    const Package& first = packages.front();
    int64_t commodities = 0, declared = 0;
    for (const Package& each : packages) {
      for (const CommodityLineData& line : each.lines) commodities += trn_commodity_value(line.quantity, line.unit_value);
      // Widened to 64 bits before the multiplication so that the product can't overflow a narrower
      // type. A declared value of 250 is written as 25000.
      declared += int64_t{each.record.declared_value} * 100;
    }
    // A document shipment reports no commodity value, and with a zero value the currency is left
    // out as well.
    if (first.record.document) commodities = 0;
    PldRecord r(272);
    r.text(0, 2, "*E").text(13, 8, date_text(first.record.ship_date)).flag(21, ups_shipper_waybill(shipper_));
    r.signed_number(22, 19, commodities);
    if (commodities != 0) r.text(41, 3, "USD");
    r.signed_number(44, 19, declared).text(63, 5, "00000");
    if (first.has_detail) {
      const ExportDetailData& d = first.detail;
      r.text(68, 3, country_code(d.destination_country));
      // The field is one position wide, so a value outside 0 to 9 is left out.
      if (d.sed_type >= 0 && d.sed_type <= 9) r.number(71, 1, d.sed_type);
      if (d.sed_type == 2) r.text(72, 10, pld_text(shipper_.authorization));
      // The description is split over two fields: its first 50 characters at 152, and the rest, up
      // to 69 more, at 202.
      r.text(152, 50, description(first)).text(202, 69, piece(description(first), 50));
      if (d.sed_type == 1 || d.sed_type == 3) r.text(271, 1, d.related ? "R" : "N");
    }
    return r;
  }

  // The record keeps no billing party of its own beyond the account the package names.
  PldRecord billing_record(const UpsPackageRecord& p) {
    PldRecord r(287);
    // The same account goes in twice: through ups_shipper_number here, and as the package holds it
    // at 234.
    r.text(0, 2, "*I").text(2, 10, ups_shipper_number(pld_text(p.rcpacct)), true);
    r.text(234, 15, pld_text(p.rcpacct));
    return r;
  }

  PldRecord commodity_record(const CommodityLineData& line, int number) {
    const std::string_view words = pld_text(line.description);
    PldRecord r(457);
    r.text(0, 2, "*K").text(2, 35, pld_text(line.product_id)).number(72, 3, number);
    r.text(75, 3, country_code(line.country_of_manufacture)).text(78, 3, "USD");
    r.text(81, 15, pld_text(line.harmonized_code), true);
    r.signed_number(96, 19, trn_commodity_value(line.quantity, line.unit_value));
    // Quantity and unit weight are kept in thousandths and rounded up to whole units, so a small
    // amount never shows as 0: 1500 gives 2499 / 1000 = 2, 1000 gives 1 and 1 gives 1. Zero and
    // negative values give 0.
    r.signed_number(115, 19, line.quantity <= 0 ? 0 : (int64_t{line.quantity} + 999) / 1000);
    r.number(134, 7, line.unit_weight <= 0 ? 0 : (int64_t{line.unit_weight} + 999) / 1000);
    r.text(141, 3, pld_text(line.unit_of_measure), true).text(144, 35, pld_text(line.eccn));
    r.text(179, 8, date_text(static_cast<foundation::DateLong>(line.expiry_date)));
    // The description runs over three fields of 35, taking up at 0, 35 and 70; what lies beyond
    // 105 characters is not written.
    r.text(187, 35, words).text(222, 35, piece(words, 35)).text(257, 35, piece(words, 70));
    return r;
  }

  PldRecord package_record(const Package& package) {
    const UpsPackageRecord& p = package.record;
    const bool domestic = ups_is_domestic_service(p.service);
    const bool cod = p.cod_amount != 0;
    PldRecord r(589);
    r.text(0, 2, "*L").signed_number(2, 9, int64_t{p.length} * 100).signed_number(11, 9, int64_t{p.width} * 100);
    r.signed_number(20, 9, int64_t{p.height} * 100).flag(29, p.satdel != 0).flag(30, p.satpu != 0);
    r.text(31, 1, p.haz ? "1" : "0").flag(33, domestic && p.consignee_billing != 0);
    r.text(69, 10, pld_text(p.invoice)).text(79, 35, description(package)).text(114, 30, pld_text(p.tracknbr), true);
    // atoi turns a zone that doesn't start with a number into 0.
    r.text(144, 2, service_code(p.service)).number(146, 3, std::atoi(std::string(pld_text(p.zone)).c_str()));
    // The billable weight is given just for packages with dim_weight set; others carry 0 there and
    // their actual weight in the next field.
    r.signed_number(149, 8, p.dim_weight ? pld_tenths(p.billable_weight) : 0).signed_number(157, 8, pld_tenths(p.weight));
    r.flag(165, p.oversize != 0).signed_number(166, 19, int64_t{p.declared_value} * 100);
    // A letter is "1" even when it is also marked as a document, because the package type is
    // tested first.
    r.text(185, 1, p.pkg_type == kUpsPkgLetter ? "1" : p.document ? "2" : "3").flag(186, ups_package_residential(p));
    if (p.aod) r.text(187, 1, "1").text(188, 1, p.aod_sig ? "2" : "1").text(189, 11, pld_text(p.aod_num), true);
    r.text(202, 35, pld_text(p.consignee.contact)).text(237, 15, pld_text(p.consignee.phone));
    r.text(270, 35, pld_text(p.ref));
    if (cod) r.text(453, 1, "1").signed_number(454, 12, p.cod_amount).flag(466, p.cod_type == 1);
    if (cod) r.text(467, 11, pld_text(p.cod_num));
    r.number(478, 2, packaging(p.pkg_type)).flag(497, p.addhand != 0).flag(498, p.calltag != 0);
    if (p.calltag) r.text(499, 12, pld_text(p.calltag_num)).text(511, 8, date_text(p.ship_date));
    // Continues the description whose first 35 characters went in at 79.
    r.text(519, 69, piece(description(package), 35));
    return r;
  }

  const foundation::UpsShipperRecord& shipper_;
  PldOutput& out_;
  long shipments_ = 0;
};

Package read_package(const TransactionItem& tree) {
  Package package;
  std::span<const uint8_t> bytes = tree.bytes();
  // Copies no more than the smaller of the two sizes, so an item shorter than the record leaves
  // the remaining fields zero and a longer one can't overrun it.
  std::memcpy(&package.record, bytes.data(), std::min(bytes.size(), sizeof package.record));
  for (const TransactionItemPtr& child : tree.children()) {
    // A child's data begins after its ItemHeader, whereas the package record above is copied from
    // the item's first byte.
    std::span<const uint8_t> data = child->bytes().subspan(sizeof(ItemHeader));
    // The first export detail wins and later ones are ignored; commodity lines are all kept, in
    // item order.
    if (child->type() == kItemTypeExportDetail && !package.has_detail) {
      std::memcpy(&package.detail, data.data(), std::min(data.size(), sizeof package.detail));
      package.has_detail = true;
    } else if (child->type() == kItemTypeCommodityLine) {
      CommodityLineData line{};
      std::memcpy(&line, data.data(), std::min(data.size(), sizeof line));
      package.lines.push_back(line);
    }
  }
  return package;
}

// Compares with the last package only, so packages of a bundle must be neighbours. Domestic bundle
// ids 0, 0, 7, 7, 8 make four shipments: a domestic package with id 0 belongs to no bundle and
// stands alone.
bool starts_shipment(const std::vector<Package>& current, const UpsPackageRecord& next) {
  if (current.empty()) return false;
  const UpsPackageRecord& previous = current.back().record;
  return next.bundle_id != previous.bundle_id || (ups_is_domestic_service(next.service) && next.bundle_id == 0);
}

}  // namespace

int16_t pld_write_file(const foundation::UpsShipperRecord& shipper, const std::string& close_out,
                       std::string* written) {
  TransactionFile file;
  uint16_t status = 0;
  if (!trn_open(close_out.c_str(), kTrnCloseOutFile, ups_item_types(), file, status, false, {})) return kUnexpectedContent;
  PldTagInfo info{};
  TrnFileNameParts parts{};
  if (!pld_read_tag_info(file, info) || trn_parse_file_name(close_out.c_str(), parts) == 0) return kUnexpectedContent;
  const std::string path = pld_renamed(close_out, kPldUnsent, "PLD");
  PldOutput out;
  if (!out.create(path)) return kFailedToOpen;

  PldWriter writer(shipper, out);
  writer.head(parts.ship_date, info);
  std::vector<Package> current;
  TransactionItemPtr tree;
  uint32_t position = 0;
  // out.ok() ends the loop at the first failed write, since nothing more could be saved.
  for (int ok = trn_get_from(file, tree, position); ok && out.ok(); ok = trn_get_next(file, tree, position)) {
    Package package = read_package(*tree);
    if (starts_shipment(current, package.record)) {
      writer.shipment(current);
      current.clear();
    }
    current.push_back(std::move(package));
  }
  // The loop ends the same way at the last package and on a read error; last_status tells them
  // apart.
  const bool read_all = file.last_status == 0;
  // The last group has no following package to trigger its writing, so it is flushed here, ahead
  // of the count.
  writer.shipment(current);
  writer.finish();
  if (!read_all) return kUnexpectedContent;  // out deletes the partial file
  if (!out.finish()) return kFileWriteFailure;
  // The path is handed back only once the finished file is in place; on failure *written is
  // untouched.
  if (written != nullptr) *written = path;
  return 0;
}

int16_t ups_write_pld_file(const foundation::UpsShipperRecord& shipper, TokenList* request) {
  // A shipper without PLD has nothing to write, which counts as success.
  if (!ups_shipper_pld(shipper)) return 0;
  std::string close_out;
  // The name comes from the client's request, so it must pass the check before it is opened.
  if (!pld_checked_close_out(link_tokens::text(request, link_tokens::kId), close_out)) return kUnexpectedContent;
  return pld_write_file(shipper, close_out);
}

}  // namespace ups
