// The UPS shipment documents on the document bench: an international shipper (its waybill option
// set), shipments of London packages with their customs details and commodity lines, the requests
// that name a shipment by 304 BUNDLEID, and the replies saved for the frame's readers.
#pragma once

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "foundation/tables/shipper_record.h"

namespace shipment_bench {

using namespace bench_test;

constexpr int kMore = 9, kPrint = 10, kEnum = 72;
constexpr int kStock = 117, kId = 118, kName = 119, kFormat = 151, kData = 153, kPrintCmd = 154, kPrinter = 155;
constexpr int kBundle = 304;
constexpr int16_t kGermany = 739;
constexpr int16_t kUnitedKingdom = 746;
constexpr int16_t kUnitedStates = 998;
constexpr int16_t kWorldwideExpress = 11;
constexpr uint16_t kWorldwideWaybills = 0x0002;

inline void set_text(char* field, size_t size, const char* text) {
  const size_t length = std::strlen(text) < size ? std::strlen(text) : size - 1;
  std::memcpy(field, text, length);
  field[length] = '\0';
}
#define SHIP_SET(field, text) ::shipment_bench::set_text(field, sizeof field, text)

inline foundation::UpsShipperRecord international_shipper() {
  foundation::UpsShipperRecord record{};
  record.head.id = kShipper;
  record.head.in_use = 1;
  record.head.configured = 1;
  record.head.country = kUnitedStates;
  SHIP_SET(record.head.company, "Kestrel Outfitters");
  SHIP_SET(record.head.contact, "Dana Whitfield");
  SHIP_SET(record.head.address1, "400 Canal Street");
  SHIP_SET(record.head.city, "Chicago");
  SHIP_SET(record.head.state, "IL");
  SHIP_SET(record.head.postal, "60606");
  SHIP_SET(record.head.phone, "312-555-0144");
  SHIP_SET(record.account, "A12B34");
  SHIP_SET(record.employer_id, "36-4410027");
  SHIP_SET(record.authorization, "AGENT4417X");
  record.options = kWorldwideWaybills;
  return record;
}

// A Worldwide Express package to London, package n of count of the shipment.
inline UpsPackageRecord london_package(int32_t msn, int32_t bundle, int16_t count, int32_t weight) {
  UpsPackageRecord record = ups_package(msn, "Harrow Instruments Ltd", weight, bundle);
  record.service = kWorldwideExpress;
  record.pkg_type = kUpsPkgCustomer;
  record.package_m = count;
  record.billable_weight = weight;
  SHIP_SET(record.zone, "901");
  SHIP_SET(record.invoice, "INV-5521");
  SHIP_SET(record.ref, "PO 88");
  record.consignee.country_id = kUnitedKingdom;
  SHIP_SET(record.consignee.contact, "P. Okafor");
  SHIP_SET(record.consignee.address1, "12 Wharf Road");
  SHIP_SET(record.consignee.city, "London");
  SHIP_SET(record.consignee.postal, "N1 7GR");
  SHIP_SET(record.consignee.phone, "44 20 7946 0018");
  return record;
}

inline ExportDetailData export_detail(int32_t customs_value, const char* description, const char* instructions) {
  ExportDetailData detail{};
  detail.customs_value = customs_value;
  detail.destination_country = kUnitedKingdom;
  SHIP_SET(detail.package_description, description);
  SHIP_SET(detail.special_instructions, instructions);
  SHIP_SET(detail.customs_id, "GB123456789");
  return detail;
}

// A third party in Germany with its account.
inline ups::UpsThirdPartyItem third_party(const char* company, const char* account) {
  ups::UpsThirdPartyItem party{};
  StandardAddressRecord address{};
  address.country_id = kGermany;
  SHIP_SET(address.company, company);
  std::memcpy(party.address, &address, sizeof party.address);
  SHIP_SET(party.account, account);
  return party;
}

inline CommodityLineData commodity(int32_t quantity, int32_t unit_value, const char* description, const char* code) {
  CommodityLineData line{};
  line.quantity = quantity;
  line.unit_value = unit_value;
  line.country_of_manufacture = kGermany;
  line.expiry_date = static_cast<int32_t>(kDay);
  SHIP_SET(line.description, description);
  SHIP_SET(line.harmonized_code, code);
  SHIP_SET(line.license, "NLR");
  SHIP_SET(line.eccn, "EAR99");
  SHIP_SET(line.unit_of_measure, "EA");
  return line;
}

// A package with its children, ready for the transactions file.
struct Package {
  explicit Package(const UpsPackageRecord& package) : record(package) {}
  UpsPackageRecord record;
  std::vector<ExportDetailData> details;
  std::vector<CommodityLineData> lines;
  std::vector<ups::UpsThirdPartyItem> parties;  // the third-party billing item, when billed so

  TransactionItemPtr tree() const {
    TransactionItemPtr item = package_item(bytes_of(record));
    for (const ups::UpsThirdPartyItem& party : parties)
      add_child(*item, ups::kItemTypeThirdParty, party.address, sizeof party - sizeof party.header);
    for (const ExportDetailData& detail : details) add_child(*item, kItemTypeExportDetail, &detail, sizeof detail);
    for (const CommodityLineData& line : lines) add_child(*item, kItemTypeCommodityLine, &line, sizeof line);
    return item;
  }
};

// A printer description: lines of its page, the widest lines in normal and compressed print.
inline Request printer_request(const char* format, int32_t bundle, const char* model, const char* stock,
                               const char* page_length = "66", const char* normal = "100",
                               const char* compressed = "132") {
  Request request{{kPrint, ""},          {kFormat, format},     {kPrinter, model},      {kStock, stock},
                  {kPrintCmd, page_length}, {kPrintCmd, "0"},   {kPrintCmd, normal},    {kPrintCmd, compressed},
                  {kPrintCmd, "1"}};
  if (bundle != 0) request.push_back({kBundle, std::to_string(bundle)});
  return request;
}

using process_test::json_escaped;

// Replies as the bench client saves them: a JSON list of batches.
inline void save_batches(const std::string& path, const std::vector<Reply>& batches) {
  std::string json = "[";
  for (size_t b = 0; b < batches.size(); ++b) {
    json += b ? ",[" : "[";
    for (size_t i = 0; i < batches[b].size(); ++i)
      json += (i ? ",[" : "[") + std::to_string(batches[b][i].first) + ",\"" + json_escaped(batches[b][i].second) +
              "\"]";
    json += "]";
  }
  std::ofstream(path, std::ios::binary) << json << "]";
}

class ShipmentBench : public BenchTest {
 protected:
  void start(std::initializer_list<const char*> modules, const std::vector<Package>& packages,
             const foundation::UpsShipperRecord& shipper = international_shipper()) {
    add_modules(modules);
    write_shippers({shipper_bytes(shipper)}, sizeof shipper);
    std::vector<TransactionItemPtr> trees;
    for (const Package& package : packages) trees.push_back(package.tree());
    write_transactions(2, std::move(trees));
    ASSERT_TRUE(start_bench(2)) << log();
  }
  // The bench again, over the same files but with another shipper.
  void restart(const foundation::UpsShipperRecord& shipper) {
    stop_bench();
    write_shippers({shipper_bytes(shipper)}, sizeof shipper);
    ASSERT_TRUE(start_bench(2)) << log();
  }
};

// Shippers whose shipments have no waybill or invoice: one without international waybills (180),
// one no longer in use (the lookup's 183).
struct RefusedShipper {
  foundation::UpsShipperRecord shipper;
  int code;
};
inline std::vector<RefusedShipper> refused_shippers() {
  std::vector<RefusedShipper> cases(2, RefusedShipper{international_shipper(), 0});
  cases[0].shipper.options = 0;
  cases[0].code = 180;
  cases[1].shipper.head.in_use = 0;
  cases[1].code = 183;
  return cases;
}

}  // namespace shipment_bench
