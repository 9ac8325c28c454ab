// The MaxiCode label module on the document bench: a UPS shipper that may print every service,
// packages of a bundle with a ship-to address, and print requests for a printer and a stock.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "ups/rating/ups_account_options.h"

namespace densemrk_test {

using namespace bench_test;

constexpr int kPrint = 10, kStock = 117, kFormat = 151, kData = 153, kPrinter = 155, kBundle = 304;
constexpr int32_t kBundleId = 77;
constexpr int16_t kUnitedStates = 998, kCanada = 999;

// A package n of m of the bundle; the tracking number carries the service digits and serial.
inline UpsPackageRecord maxi_package(int16_t n, int16_t m, int16_t service, const char* digits, int32_t weight) {
  UpsPackageRecord p = ups_package(100 + n, "Harbor Supply Co", weight, kBundleId);
  p.service = service;
  p.package_n = n;
  p.package_m = m;
  // The digits must be two characters to reach the 18 the label demands: package 1 with "01" gets
  // 1Z999AA10112345611. The letters in the shipper number make the barcode switch subsets at 8.
  // The last digit is just n modulo 10, not a computed check digit.
  std::snprintf(p.tracknbr, sizeof p.tracknbr, "1Z999AA1%s%07d%d", digits, 1234560 + n, n % 10);
  StandardAddressRecord& to = p.consignee;
  to.country_id = kUnitedStates;
  std::snprintf(to.contact, sizeof to.contact, "Dana Whitfield");
  std::snprintf(to.address1, sizeof to.address1, "100 Main St.");
  std::snprintf(to.city, sizeof to.city, "Chicago");
  std::snprintf(to.state, sizeof to.state, "IL");
  std::snprintf(to.postal, sizeof to.postal, "60601");
  std::snprintf(to.phone, sizeof to.phone, "3125550100");
  // Nine digits, ZIP and extension together, though the postal text holds only five; the label
  // shows 60601-1234 from this number.
  to.zip_number = 606011234;
  return p;
}

// Works on a copy, so the caller's package stays domestic. The service is left alone: the 421
// barcode data appears only if the package was made with an international service.
inline UpsPackageRecord canadian(UpsPackageRecord p) {
  StandardAddressRecord& to = p.consignee;
  to.country_id = kCanada;
  std::snprintf(to.city, sizeof to.city, "Vancouver");
  std::snprintf(to.state, sizeof to.state, "BC");
  // The blank is dropped from the barcode data but kept in the printed line.
  std::snprintf(to.postal, sizeof to.postal, "V6B 3K9");
  to.zip_number = 0;
  return p;
}

class MaxiBench : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // tested here before the set-up goes on.
    if (HasFatalFailure()) return;
    add_modules({"DENSEMRK"});
    foundation::UpsShipperRecord shipper = ups_shipper(kShipper, "Kestrel Outfitters");
    std::snprintf(shipper.head.contact, sizeof shipper.head.contact, "Robin Vale");
    std::snprintf(shipper.head.address1, sizeof shipper.head.address1, "12 Peachtree Rd.");
    std::snprintf(shipper.head.city, sizeof shipper.head.city, "Atlanta");
    std::snprintf(shipper.head.state, sizeof shipper.head.state, "GA");
    std::snprintf(shipper.head.postal, sizeof shipper.head.postal, "30301");
    std::snprintf(shipper.head.phone, sizeof shipper.head.phone, "4045550199");
    shipper.head.country = kUnitedStates;
    // With both flags set, services 10 to 14 depend on PRINT_INTL alone. It is off by default, so
    // a test for them must call write_options first.
    shipper.zone_structure = ups::kZonePld | ups::kZonePowerOfAttorney;
    write_shippers({shipper_bytes(shipper)}, sizeof shipper);
  }

  void write_bundle(const std::vector<UpsPackageRecord>& packages) {
    std::vector<TransactionItemPtr> items;
    for (const UpsPackageRecord& p : packages) items.push_back(package_item(bytes_of(p)));
    write_transactions(2, std::move(items));
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is written out before the next request reads it.
  void write_options(const std::string& lines) { std::ofstream(work() / "DENSEMRK.INI") << lines; }

  // Only builds the request, so a test can alter it or name another bundle before sending;
  // print_one sends it at once for the default bundle.
  static Request print(const char* format, int model, int stock, int32_t bundle = kBundleId) {
    return {{kPrint, ""},
            {kFormat, format},
            {kPrinter, std::to_string(model)},
            {kStock, std::to_string(stock)},
            {kBundle, std::to_string(bundle)}};
  }
  Reply print_one(const char* format, int model, int stock) { return ask_one(print(format, model, stock)); }
};

}  // namespace densemrk_test
