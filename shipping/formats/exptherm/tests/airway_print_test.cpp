// EXPTHERM.FMT through the bench: the printer checks, the labels of the three shipment types in
// the long and the short layout, the consignee copy, and the Code 39 barcodes read back.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_fixture.h"

namespace exptherm_test {
namespace {

using namespace bench_test;

// Writes shipper and package records to the bench, starts it, sends print requests and searches
// the returned label commands for expected fields. SetUp prepares the module and shippers; each
// test then writes its bundle before starting the bench, and print sends the request with the
// numeric keys below. Label texts are matched mostly as whole ZPL fields, from ^FD to ^FS, so that
// extra text in a field also fails. Most packages come from airway_package and are dutiable unless
// a test changes them, which is why a single package yields two labels.
constexpr int kPrint = 10, kStock = 117, kFormat = 151, kData = 153, kPrinter = 155, kBundle = 304;
constexpr int32_t kBundleId = 55;
constexpr int16_t kDhl = 9, kCanada = 999, kUnitedStates = 998;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// The search resumes one character after each match, so overlapping matches count too.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The shell's "command -v" exits with 0 when the tool is found; its own output is discarded.
bool have_tool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}
// Collects only what the command writes to standard output. A caller that also wants error
// messages must add 2>&1 to the command.
std::string run_command(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  pclose(pipe);
  return output;
}

// Package n of m of a dutiable shipment (service 2) to London.
foundation::DhlPackageRecord airway_package(int16_t n, int16_t m, int32_t weight) {
  foundation::DhlPackageRecord p = dhl_package(300 + n, weight, 0);
  // The same bundle id goes into each package, and print asks for it by default. A test that needs
  // a separate bundle overwrites it.
  p.bundle_id = kBundleId;
  p.package_n = n;
  p.package_m = m;
  // Packages of one bundle share this airbill number. The tests count its occurrences in a label,
  // so it should not turn up inside another field.
  std::snprintf(p.airbill, sizeof p.airbill, "4000000017");
  std::snprintf(p.consignee.address1, sizeof p.consignee.address1, "1 Kingsway");
  std::snprintf(p.consignee.city, sizeof p.consignee.city, "London");
  std::snprintf(p.consignee.postal, sizeof p.consignee.postal, "WC2B 6AN");
  p.consignee.country_id = 225;
  return p;
}

class AirwayBench : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be tested
    // here before going on.
    if (HasFatalFailure()) return;
    add_modules({"EXPTHERM"});
    foundation::DhlShipperRecord shipper = dhl_shipper(kShipper, "Kestrel Outfitters");
    std::snprintf(shipper.head.address1, sizeof shipper.head.address1, "12 Peachtree Rd");
    std::snprintf(shipper.head.city, sizeof shipper.head.city, "Atlanta");
    std::snprintf(shipper.head.state, sizeof shipper.head.state, "GA");
    std::snprintf(shipper.head.postal, sizeof shipper.head.postal, "30301");
    std::snprintf(shipper.head.phone, sizeof shipper.head.phone, "4045550199");
    std::snprintf(shipper.tax_id, sizeof shipper.tax_id, "58-123456");
    shipper.head.country = kUnitedStates;
    write_shippers({shipper_bytes(shipper), shipper_bytes(dhl_shipper(8, "Other"))}, sizeof shipper);
  }

  // Takes over the items, so children must be attached to a package before it is moved into the
  // list.
  void write_bundle(std::vector<TransactionItemPtr> packages) { write_transactions(kDhl, std::move(packages)); }
  static TransactionItemPtr item(const foundation::DhlPackageRecord& p) { return package_item(bytes_of(p)); }

  // Sends every key a print needs. A test for a missing key has to build its request itself.
  Reply print(int model, int stock, int32_t bundle = kBundleId) {
    return ask_one({{kPrint, ""},
                    {kFormat, "EXPTHERM.1"},
                    {kPrinter, std::to_string(model)},
                    {kStock, std::to_string(stock)},
                    {kBundle, std::to_string(bundle)}});
  }
};

TEST_F(AirwayBench, ChecksThePrinterAndOffersItsStock) {
  write_bundle({});
  ASSERT_TRUE(start_bench(kDhl)) << log();
  // Model 1 fails the printer check with 85, before its valid stock matters. On model 10010,
  // stocks 9004 and 19 pass both checks and reach the empty bundle, which answers 35; the last
  // three stocks are refused with 84. So 35 is the sign here that validation let the request
  // through.
  const struct {
    int model, stock, code;
  } cases[] = {{1, 9004, 85}, {10010, 9004, 35}, {10010, 19, 35}, {10010, 14, 84}, {10010, 4, 84}, {10010, 7, 84}};
  for (const auto& c : cases) EXPECT_EQ(code_of(print(c.model, c.stock)), c.code) << c.model << "/" << c.stock;
  // Key 118 is read from both replies with different meanings: the first carries the document's 8,
  // the second the stock number 9004.
  std::vector<Reply> enums = ask({{{72, ""}, {186, ""}}, {{72, ""}, {117, ""}}});
  ASSERT_EQ(enums.size(), 2u);
  EXPECT_EQ(value_of(enums[0], 119), "DHL Thermal Airwaybill");
  EXPECT_EQ(value_of(enums[0], 118), "8");
  EXPECT_EQ(value_of(enums[0], 229), "3");
  EXPECT_EQ(value_of(enums[1], 118), "9004");
  EXPECT_EQ(value_of(enums[1], 177), "DHL Thermal Airbill");
  // The stock table's 7500 and 4000 come back as inches with three decimals.
  EXPECT_EQ(value_of(enums[1], 53), "7.500");
  EXPECT_EQ(value_of(enums[1], 89), "4.000");
}

TEST_F(AirwayBench, ADutiableShipmentGetsAConsigneeCopy) {
  // The two packages weigh 2500 and 1200 thousandths of a pound. Together that is 3.7 pounds,
  // which each label shows as 4.00, because weights are totals of the shipment and not of the
  // package.
  foundation::DhlPackageRecord first = airway_package(1, 2, 2500);
  first.dim_weight = 7;
  first.duty_paid = 1;
  std::snprintf(first.reference, sizeof first.reference, "PO-7781");
  TransactionItemPtr first_item = item(first);
  ExportDetailData detail{};
  // A description line holds 36 characters. "Brass marine instruments, compasses" takes 35, so the
  // next word no longer fits and the text breaks there.
  std::snprintf(detail.package_description, sizeof detail.package_description,
                "Brass marine instruments, compasses and sextants for resale");
  add_child(*first_item, kItemTypeExportDetail, &detail, sizeof detail);
  CommodityLineData line{};
  // Quantity is in thousandths and value in cents: 2 units at 125.50 make the expected customs
  // value of 251.00. Only the first package has a commodity line, yet its texts are expected on
  // all three labels.
  line.quantity = 2000;
  line.unit_value = 12550;
  std::snprintf(line.harmonized_code, sizeof line.harmonized_code, "9014.10");
  std::snprintf(line.license, sizeof line.license, "NLR");
  add_child(*first_item, kItemTypeCommodityLine, &line, sizeof line);
  std::vector<TransactionItemPtr> packages;
  packages.push_back(std::move(first_item));
  packages.push_back(item(airway_package(2, 2, 1200)));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  Reply reply = print(10010, 19);
  EXPECT_EQ(code_of(reply), 0);
  const std::vector<std::string> labels = values_of(reply, kData);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_TRUE(has(labels[0], "^FDNo. of Pcs:  1 OF 2^FS"));
  EXPECT_TRUE(has(labels[1], "^FDNo. of Pcs:  2 OF 2^FS"));
  // The consignee copy comes last and gives the total piece count in place of a "1 OF 2" position.
  EXPECT_TRUE(has(labels[2], "^FDTotal Pcs:  2^FS"));
  EXPECT_TRUE(has(labels[2], "^FDConsignee Copy^FS"));
  EXPECT_TRUE(has(labels[2], "^FDPLEASE PLACE IN POUCH^FS"));
  for (const std::string& label : labels) {
    EXPECT_TRUE(has(label, "^FD=DHL=^FS")) << "the short layout on stock 19";
    EXPECT_TRUE(has(label, "^FDWPX^FS"));
    EXPECT_TRUE(has(label, "^FDCUSTOMS VALUE: 251.00 USD^FS")) << label;
    EXPECT_TRUE(has(label, "^FDWEIGHT: 4.00 lbs.^FS"));
    EXPECT_TRUE(has(label, "^FDDim Wgt: 7.00 lbs.^FS"));
    EXPECT_TRUE(has(label, "^FDSCHEDULE B No.: 9014.10^FS"));
    EXPECT_TRUE(has(label, "^FDEXPORT LIC.# / SYMBOL: NLR^FS"));
    EXPECT_TRUE(has(label, "^FDShpr EIN: 58-123456^FS"));
    // The blanks after the reference are part of the printed field, so the match needs them.
    EXPECT_TRUE(has(label, "^FDREF: PO-7781             ^FS"));
    EXPECT_TRUE(has(label, "^FDBrass marine instruments, compasses^FS")) << "the description's first line";
    EXPECT_TRUE(has(label, "^FDDELIVER DUTY PAID (DDP)^FS"));
    EXPECT_TRUE(has(label, "^FDLondon  WC2B 6AN^FS"));
    EXPECT_TRUE(has(label, "^FDAtlanta, GA USA 30301^FS"));
    // The last letter of the routing text depends on the shipment: P for this dutiable one, D for
    // documents and X for letter packaging in the tests below.
    EXPECT_TRUE(has(label, "^FDORDLHRP^FS")) << "the routing barcode";
    EXPECT_FALSE(has(label, "^FDPOD^FS"));
  }
}

TEST_F(AirwayBench, DocumentsToCanadaHaveNoValueAndCountTheirPieces) {
  std::vector<TransactionItemPtr> packages;
  for (int16_t n = 1; n <= 2; ++n) {
    foundation::DhlPackageRecord p = airway_package(n, 2, 500);
    // The documents flag alone moves the shipment from dutiable to documents; the service stays as
    // airway_package leaves it. That removes the consignee copy, the commodity fields and the
    // value, which prints as NVD.
    p.documents = 1;
    p.consignee.country_id = kCanada;
    p.proof_of_delivery = 1;
    p.saturday_delivery = 1;
    packages.push_back(item(p));
  }
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  const std::vector<std::string> labels = values_of(print(10010, 19), kData);
  ASSERT_EQ(labels.size(), 2u) << "no consignee copy for documents";
  for (const std::string& label : labels) {
    EXPECT_TRUE(has(label, "^FDCUSTOMS VALUE: NVD^FS"));
    // The piece count is printed twice on each label, and 2 is the size of the bundle, not the
    // number of this package.
    EXPECT_EQ(count(label, "^FDFor (2) Pieces^FS"), 2u);
    EXPECT_TRUE(has(label, "^FDDOX^FS"));
    EXPECT_TRUE(has(label, "^FDPOD^FS"));
    EXPECT_TRUE(has(label, "^FDSATURDAY^FS"));
    // The station letters stay the same although the consignee's country is now Canada, so they do
    // not follow from the country.
    EXPECT_TRUE(has(label, "^FDORDLHRD^FS"));
    EXPECT_FALSE(has(label, "SCHEDULE B"));
  }
}

TEST_F(AirwayBench, LetterPackagingEndsTheRoutingWithX) {
  foundation::DhlPackageRecord p = airway_package(1, 1, 500);
  p.packaging = foundation::kDhlPackagingLetter;
  p.service = 1;
  p.consignee.country_id = kUnitedStates;
  // For a United States consignee the numeric ZIP is printed in place of the postal text, which
  // still holds the London code. 606010000 is 60601 followed by a zero extension, and only the
  // five digits appear.
  p.consignee.zip_number = 606010000;
  write_bundle({});
  std::vector<TransactionItemPtr> packages;
  packages.push_back(item(p));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  const std::string label = value_of(print(10010, 19), kData);
  EXPECT_TRUE(has(label, "^FDORDLHRX^FS"));
  EXPECT_TRUE(has(label, "^FDDOMESTIC^FS")) << "service 1 is domestic whatever the packaging";
  EXPECT_TRUE(has(label, "^FDLondon  60601^FS"));
  EXPECT_FALSE(has(label, "CUSTOMS VALUE"));
}

// Stock 9004 on a 4-inch DPL printer: the long layout, without the mark, the number three times.
TEST_F(AirwayBench, TheThermalAirbillStockTakesTheLongLayout) {
  std::vector<TransactionItemPtr> packages;
  packages.push_back(item(airway_package(1, 1, 500)));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  const std::vector<std::string> labels = values_of(print(10001, 9004), kData);
  ASSERT_EQ(labels.size(), 2u);
  const std::string& label = labels[0];
  EXPECT_FALSE(has(label, "=DHL="));
  EXPECT_EQ(count(label, "4000000017"), 4u) << "three texts and the barcode: " << label;
  // A carriage return ends the text in this printer language. Including it in the match shows that
  // nothing follows the state on the city line; the postal code and country are on a line of their
  // own.
  EXPECT_TRUE(has(label, "Atlanta, GA\r")) << "the city line alone";
  EXPECT_TRUE(has(label, "30301  UNITED STATES\r"));
  // The same shipment on stock 19 gives the short layout, with one text and one barcode for the
  // airbill number. Using at(0) makes an empty reply fail the test with an exception.
  const std::string short_label = values_of(print(10001, 19), kData).at(0);
  EXPECT_EQ(count(short_label, "4000000017"), 2u);
  EXPECT_TRUE(has(short_label, "=DHL="));
}

TEST_F(AirwayBench, NoModelGetsAMaxiCodeCommand) {
  std::vector<TransactionItemPtr> packages;
  packages.push_back(item(airway_package(1, 1, 500)));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  for (uint16_t model : {10001, 10002, 10010, 10012, 10013, 10017, 10018, 10019, 10021, 10022, 10023, 10024, 10025,
                         10026, 10027}) {
    Reply reply = print(model, 19);
    EXPECT_EQ(code_of(reply), 0) << model;
    const std::vector<std::string> labels = values_of(reply, kData);
    ASSERT_EQ(labels.size(), 2u) << model;
    for (const std::string& label : labels) {
      // These four strings are the start of a MaxiCode message and the commands that would draw
      // the symbol in different printer languages. Each is looked for on every model, whatever
      // language that model speaks.
      EXPECT_FALSE(has(label, "[)>")) << model;
      EXPECT_FALSE(has(label, "^BD")) << model;
      // The literal is split because B is a hexadecimal digit and would otherwise be read as part
      // of the \x1b escape.
      EXPECT_FALSE(has(label, "\x1b" "BU")) << model;
      EXPECT_FALSE(has(label, "BARCODE UPS")) << model;
    }
  }
}

// Stock 20 is 4.5 inches wide, wider than the MPCL printer takes: its label job cannot be opened.
TEST_F(AirwayBench, ALabelJobThatCannotBeOpenedAnswers85) {
  std::vector<TransactionItemPtr> packages;
  packages.push_back(item(airway_package(1, 1, 500)));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  Reply reply = print(10027, 20);
  EXPECT_EQ(code_of(reply), 85);
  EXPECT_TRUE(values_of(reply, kData).empty());
  // The same bundle and stock print on model 10010. This shows that stock 20 passes validation and
  // that the 85 above comes from opening the job on the other printer.
  EXPECT_EQ(values_of(print(10010, 20), kData).size(), 2u);
}

TEST_F(AirwayBench, FirstWalkFailuresPrintNothing) {
  foundation::DhlPackageRecord stranger = airway_package(1, 1, 500);
  // The failure expected below depends on shipper 5 not being one of the records that SetUp
  // writes. The package has its own bundle id, so that the request finds it and fails on the
  // shipper.
  stranger.shipper_id = 5;
  stranger.bundle_id = 56;
  std::vector<TransactionItemPtr> packages;
  packages.push_back(item(stranger));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  Reply unknown = print(10010, 19, 56);
  EXPECT_NE(code_of(unknown), 0);
  EXPECT_TRUE(values_of(unknown, kData).empty());
  // No package carries bundle 99, which gives the same 35 as an empty bundle. The request after it
  // leaves out the bundle key altogether and is answered with 3.
  EXPECT_EQ(code_of(print(10010, 19, 99)), 35);
  EXPECT_EQ(code_of(ask_one({{kPrint, ""}, {kFormat, "EXPTHERM.1"}, {kPrinter, "10010"}, {kStock, "19"}})), 3);
}

// The routing and airbill barcodes of a ZPL label, drawn from their field data as Code 39 and read
// back.
TEST_F(AirwayBench, BarcodesReadAsCode39) {
  if (!have_tool("zint") || !have_tool("ZXingReader")) GTEST_SKIP() << "zint or ZXingReader missing";
  std::vector<TransactionItemPtr> packages;
  packages.push_back(item(airway_package(1, 1, 500)));
  write_bundle(std::move(packages));
  ASSERT_TRUE(start_bench(kDhl)) << log();
  const std::string label = value_of(print(10010, 19), kData);
  std::vector<std::string> read;
  // Takes each Code 39 command in label order and the first field data after it; the 3 skips the
  // characters of "^FD".
  for (size_t at = label.find("^B3"); at != std::string::npos; at = label.find("^B3", at + 1)) {
    const size_t data = label.find("^FD", at) + 3;
    const std::string field = label.substr(data, label.find("^FS", data) - data);
    const std::string png = (root_ / "code39.png").string();
    // Error output is merged in, so that a complaint from zint shows up as unexpected text. The
    // image file is reused, so each barcode has to be read before the next is drawn.
    EXPECT_EQ(run_command("zint -b CODE39 -d '" + field + "' -o '" + png + "' 2>&1"), "");
    const std::string report = run_command("ZXingReader '" + png + "'");
    const size_t format = report.find("Format:");
    ASSERT_NE(format, std::string::npos) << report;
    // Only the line with the format is searched, so "Code39" elsewhere in the report cannot
    // satisfy the check.
    EXPECT_TRUE(has(report.substr(format, report.find('\n', format) - format), "Code39")) << report;
    const size_t open = report.find("Text:");
    const size_t first = report.find('"', open), last = report.find('"', first + 1);
    ASSERT_NE(last, std::string::npos) << report;
    read.push_back(report.substr(first + 1, last - first - 1));
  }
  // The comparison fixes the number and order of the barcodes as well as their content: routing
  // first, then the airbill.
  EXPECT_EQ(read, (std::vector<std::string>{"ORDLHRP", "4000000017"}));
}

}  // namespace
}  // namespace exptherm_test
