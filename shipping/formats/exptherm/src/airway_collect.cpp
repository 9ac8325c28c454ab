// The first walk: what every label of the shipment shows.
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/package_reads.h"
#include "foundation/base/blank_text.h"
#include "foundation/base/text_fields.h"
#include "foundation/base/text_wrap.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/tm/tm_packages.h"
#include "foundation/tm/tm_request_shipments.h"
#include "kmrnaadt/name_address.h"
#include "formats/engine/label_printers.h"
#include "airway_print_job.h"

namespace exptherm {
namespace {

// Gathers into the AirwayPrintJob what the labels of a bundle have in common, before the first one
// is drawn. collect_package runs once per package: the first package fixes the shipper, label
// size, address lines, shipment type and description, and each package, the first included, adds
// to the piece count, weights and customs value. The walk has to be complete before the printing
// walk starts, because a label shows shipment totals and its place among the pieces. A failing
// status from the first package ends the job before a label is made.
constexpr int16_t kUnitedStates = 998;
constexpr int16_t kLongLabel = 750;

std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

const char* country_name(int16_t country) {
  const CountryRow* row = foundation::na_get_country_info(-1, country, nullptr, nullptr);
  return row != nullptr ? row->name : "";
}

// Fills a job's address lines from the top down. It writes straight into the array it is given,
// and count is the next free line.
struct Lines {
  char (*line)[kLineLength + 1];
  int count = 0;
  void add(const std::string& text) {
    // Text beyond kLines lines is dropped, and a longer text is cut to kLineLength, which leaves
    // the row's last byte for the NUL.
    if (count < kLines) foundation::str_copy_max(line[count++], text.c_str(), kLineLength);
  }
  void add_given(const char* text, size_t size) {
    // Blank fields take no line, so the following ones move up and the address prints without
    // gaps.
    if (!foundation::txt_is_blank(text_of(text, size).c_str())) add(text_of(text, size));
  }
};

std::string city_line(const char* city, size_t city_size, const char* state, size_t state_size) {
  std::string line = text_of(city, city_size);
  // The comma comes only with a state: "Chicago, IL", but plain "London".
  if (!text_of(state, state_size).empty()) line += ", " + text_of(state, state_size);
  return line;
}

void fill_from(AirwayPrintJob& job) {
  const foundation::ShipperHead& s = job.shipper.head;
  Lines from{job.from};
  from.add_given(s.company, sizeof s.company);
  from.add_given(s.contact, sizeof s.contact);
  from.add_given(s.address1, sizeof s.address1);
  from.add_given(s.address2, sizeof s.address2);
  std::string city = city_line(s.city, sizeof s.city, s.state, sizeof s.state);
  const std::string postal = text_of(s.postal, sizeof s.postal);
  // Only the first five characters count, so 60606-1234 gives 60606; the %05ld below restores a
  // leading zero that the number loses.
  const long zip5 = static_cast<long>(foundation::txt_to_long(postal.substr(0, 5).c_str()));
  char tail[96];
  // The long layout gives the postal code and country their own line, six lines at most. The short
  // one appends them to the city, as in "Chicago, IL USA 60606", and so stays within the five
  // lines that place_shipper draws there.
  if (job.long_layout) {
    from.add(city);
    if (s.country == kUnitedStates)
      std::snprintf(tail, sizeof tail, "%05ld  UNITED STATES", zip5);
    else
      std::snprintf(tail, sizeof tail, "%s%s%s", postal.c_str(), postal.empty() ? "" : "  ", country_name(s.country));
    from.add(tail);
  } else {
    if (s.country == kUnitedStates)
      std::snprintf(tail, sizeof tail, " USA %05ld", zip5);
    else
      std::snprintf(tail, sizeof tail, " %s %s", postal.c_str(), country_name(s.country));
    from.add(city + tail);
  }
}

void fill_to(AirwayPrintJob& job, const foundation::DhlPackageRecord& package) {
  const StandardAddressRecord& c = package.consignee;
  Lines to{job.to};
  to.add_given(c.company, sizeof c.company);
  to.add_given(c.contact, sizeof c.contact);
  to.add_given(c.address1, sizeof c.address1);
  to.add_given(c.address2, sizeof c.address2);
  std::string city = city_line(c.city, sizeof c.city, c.state, sizeof c.state);
  const std::string postal = text_of(c.postal, sizeof c.postal);
  char tail[64] = "";
  // The number carries four more digits after the ZIP code, which the division drops: 606061234
  // prints as 60606.
  if (c.country_id == kUnitedStates)
    std::snprintf(tail, sizeof tail, "  %05ld", static_cast<long>(c.zip_number / 10000));
  else if (!postal.empty())
    std::snprintf(tail, sizeof tail, "  %s", postal.c_str());
  to.add(city + tail);
  to.add(foundation::na_get_country_name(reinterpret_cast<const AddressRecord*>(&c)));
}

int16_t type_of(const foundation::DhlPackageRecord& package) {
  // The order matters: service 1 is domestic even for a letter or documents. Of the rest, letter
  // packaging or the documents flag makes a document shipment, and what remains is dutiable.
  if (package.service == 1) return kDomestic;
  if (package.packaging == foundation::kDhlPackagingLetter || package.documents != 0) return kDocuments;
  return kDutiable;
}

// The package's child of the kind after *child (the first when null): its data, or null.
const uint8_t* next_child(const AirwayPrintJob& job, TransactionItem& package, int16_t kind, TransactionItem** child) {
  if (trn_get_item(*job.host->transactions, package, kind, child) != 1 || *child == nullptr) return nullptr;
  // The data starts behind the item's header and still belongs to the tree; callers copy it into a
  // local struct before reading fields.
  return (*child)->bytes().data() + sizeof(ItemHeader);
}

int16_t collect_first(AirwayPrintJob& job, TransactionItem& item, const foundation::DhlPackageRecord& package) {
  job.first = package;
  const uint8_t* record = nullptr;
  if (int16_t status = fmtframe::frame_find_shipper(job.host, nullptr, package.shipper_id, &record); status != 0)
    return status;
  std::memcpy(&job.shipper, record, sizeof job.shipper);
  if (job.stock == kThermalAirbillStock) {
    job.width = 400;
    job.length = kLongLabel;
    job.stock_9004 = true;
  } else {
    labelengine::lbl_stock_size(job.stock, &job.width, &job.length);
    job.dhl_mark = true;
  }
  // Has to be settled before fill_from, which arranges the shipper's lines by it. A length of
  // exactly 750 already counts as long.
  job.long_layout = job.length >= kLongLabel;
  fill_from(job);
  fill_to(job, package);
  job.type = type_of(package);
  TransactionItem* child = nullptr;
  if (const uint8_t* data = next_child(job, item, kItemTypeExportDetail, &child); data != nullptr) {
    ExportDetailData detail{};
    std::memcpy(&detail, data, sizeof detail);
    const std::string text = text_of(detail.package_description, sizeof detail.package_description);
    const char* cursor = text.c_str();
    for (auto& line : job.description)
      if (foundation::txt_wrap_next(&cursor, kDescriptionLength, line) == 0) break;
  }
  // Starting from null finds the first child of the new kind. Only that first commodity line
  // supplies the Schedule B number and the licence.
  child = nullptr;
  if (const uint8_t* data = next_child(job, item, kItemTypeCommodityLine, &child); data != nullptr) {
    CommodityLineData line{};
    std::memcpy(&line, data, sizeof line);
    foundation::str_copy_max(job.schedule_b, text_of(line.harmonized_code, sizeof line.harmonized_code).c_str(),
                             sizeof job.schedule_b - 1);
    foundation::str_copy_max(job.export_licence, text_of(line.license, sizeof line.license).c_str(),
                             sizeof job.export_licence - 1);
  }
  return 0;
}

// The declared customs value, or the commodity lines' values when it is 0.
int64_t customs_value(const AirwayPrintJob& job, TransactionItem& item) {
  TransactionItem* child = nullptr;
  if (const uint8_t* data = next_child(job, item, kItemTypeExportDetail, &child); data != nullptr) {
    ExportDetailData detail{};
    std::memcpy(&detail, data, sizeof detail);
    // A declared value replaces the sum of the lines and is never added to it.
    if (detail.customs_value != 0) return detail.customs_value;
  }
  int64_t value = 0;
  child = nullptr;
  // child carries the position from one call to the next, and the loop ends when no further
  // commodity line is found.
  while (const uint8_t* data = next_child(job, item, kItemTypeCommodityLine, &child)) {
    CommodityLineData line{};
    std::memcpy(&line, data, sizeof line);
    value += trn_commodity_value(line.quantity, line.unit_value);
  }
  return value;
}

}  // namespace

uint16_t collect_package(TransactionItem& item, int16_t position, void* user) {
  auto& job = *static_cast<AirwayPrintJob*>(user);
  const auto package = fmtframe::frame_package_record<foundation::DhlPackageRecord>(item);
  // Runs before the totals are touched, so a package whose shipper lookup fails is not counted.
  if (position == 1)
    if (int16_t status = collect_first(job, item, package); status != 0) return static_cast<uint16_t>(status);
  ++job.pieces;
  job.total_weight += package.weight;
  job.total_dim_weight += package.dim_weight;
  job.customs_value += customs_value(job, item);
  return 0;
}

}  // namespace exptherm
