// DENSEMRK.FMT through the bench: the printer checks, the labels of a bundle, the option file, the
// refusals, and the barcodes read back by readers written apart from the engine.
#include <algorithm>
#include <cstring>

#include "label_bench.h"
#include "label_oracles.h"

namespace densemrk_test {
namespace {

// EverySupportedModelPrintsTheBundle runs each of these models on stock 19. A model listed here
// must print all three labels there, at the latest once PRINT_MAXICODE is off.
constexpr uint16_t kModels[] = {10001, 10002, 10010, 10012, 10013, 10017, 10018, 10019,
                                10021, 10022, 10023, 10024, 10025, 10026, 10027};

// These DPL models have no MaxiCode: lbl_barcode refuses the symbol on DPL printers other than
// model 10023. With the symbol switched on, a print request for them ends with code 88 and no
// label.
bool dpl_without_maxicode(uint16_t model) {
  return model == 10001 || model == 10002 || model == 10017 || model == 10019;
}

// The search resumes one character after each match, so overlapping matches count too. The callers
// look for "^XA" and "^XZ", which cannot overlap themselves.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The weights are thousandths of a pound, picked so that cutting and rounding differ: 5200, 1000
// and 12999 must print as 5, 1 and 12 LBS, where rounding the last one would give 13.
std::vector<UpsPackageRecord> three_ground_packages() {
  return {maxi_package(1, 3, 1, "03", 5200), maxi_package(2, 3, 1, "03", 1000), maxi_package(3, 3, 1, "03", 12999)};
}

// Service 11 (Worldwide Express) to Vancouver.
std::vector<UpsPackageRecord> three_international_packages() {
  std::vector<UpsPackageRecord> packages;
  // The weights are 1500, 3000 and 4500, together 9000, which the labels show as a shipment weight
  // of 9 LBS.
  for (int16_t n = 1; n <= 3; ++n) packages.push_back(canadian(maxi_package(n, 3, 11, "66", 1500 * n)));
  return packages;
}

TEST_F(MaxiBench, ChecksTheRequestedPrinterAndTheStockOfTheVariant) {
  // The empty bundle file makes code 35 the sign of a request that passed the printer and stock
  // checks and failed only at the bundle lookup. Codes 84 and 85 therefore show that those checks
  // come first.
  write_bundle({});
  write_options("MAP_PRINTER=10010\r\n");
  ASSERT_TRUE(start_bench(2)) << log();
  struct Case {
    const char* format;
    int model;
    int stock;
    int code;
  } cases[] = {
      {"DENSEMRK.1", 1, 19, 85},       {"DENSEMRK.1", 10000, 19, 85},  // MAP_PRINTER does not validate
      {"DENSEMRK.1", 10010, 4, 84},    {"DENSEMRK.2", 10010, 4, 84},   // 400 x 300
      {"DENSEMRK.1", 10010, 14, 84},   {"DENSEMRK.2", 10010, 14, 35},  // 400 x 500; no such bundle
      {"DENSEMRK.1", 10010, 19, 35},   {"DENSEMRK.2", 10010, 19, 35},  // 400 x 600
      {"DENSEMRK.1", 10010, 7, 84},
  };
  // DENSEMRK.2 needs less height than DENSEMRK.1: it accepts stock 14 as well as 19, while
  // DENSEMRK.1 answers 84 for stock 14. Models 1 and 10000 get 85 although MAP_PRINTER names a
  // supported model, because the requested number is the one that is checked.
  for (const Case& c : cases) {
    Reply reply = print_one(c.format, c.model, c.stock);
    EXPECT_EQ(code_of(reply), c.code) << c.format << " " << c.model << "/" << c.stock;
  }
  std::vector<Reply> described = ask({{{72, ""}, {186, ""}}, {{72, ""}, {151, ""}, {186, "19"}}});
  // The assertion ends the test when a reply is missing, so that the indexing below stays within
  // the vector.
  ASSERT_EQ(described.size(), 2u);
  EXPECT_EQ(value_of(described[0], 119), "UPS MaxiCode Label");
  EXPECT_EQ(value_of(described[0], 165), "DENSEMRK");
  EXPECT_EQ(value_of(described[0], 229), "3");
  EXPECT_EQ(values_of(described[1], 119), (std::vector<std::string>{"Standard", "MaxiCode only (no address)"}));
}

TEST_F(MaxiBench, OneLabelPerPackageWithItsCount) {
  write_bundle(three_ground_packages());
  ASSERT_TRUE(start_bench(2)) << log();
  Reply reply = print_one("DENSEMRK.1", 10010, 19);
  EXPECT_EQ(code_of(reply), 0);
  // One print request covers the whole bundle: its single reply repeats the kData field, one entry
  // for each label, in package order.
  const std::vector<std::string> labels = values_of(reply, kData);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(value_of(reply, 9), "<none>");
  const char* weights[] = {"^FD5 LBS^FS", "^FD1 LBS^FS", "^FD12 LBS^FS"};  // cut, not rounded
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_TRUE(has(labels[n], "^FD" + std::to_string(n + 1) + " OF 3^FS")) << labels[n];
    EXPECT_TRUE(has(labels[n], weights[n])) << labels[n];
    // "^XA" opens a label in ZPL, so a single one shows that each kData entry holds one whole
    // label and not several run together.
    EXPECT_EQ(count(labels[n], "^XA"), 1u);
    EXPECT_TRUE(has(labels[n], "^FDUPS GROUND^FS"));
    // Tracking digits "03" stand for a service whose level text is null in ups_service_texts, and
    // the box fills the place where "1" or "2A" would print.
    EXPECT_TRUE(has(labels[n], "^GB118,0,110^FS")) << "the black box in place of a level";
    EXPECT_TRUE(has(labels[n], "^FDKESTREL OUTFITTERS^FS"));
    EXPECT_TRUE(has(labels[n], "^FDCHICAGO IL  60601^FS")) << "capitals without , and .";
    EXPECT_TRUE(has(labels[n], "^FD(420) 60601-1234^FS"));
    EXPECT_FALSE(has(labels[n], "SHP WT")) << "a domestic label";
  }
}

TEST_F(MaxiBench, InternationalLabelsShowTheShipment) {
  std::vector<UpsPackageRecord> packages = three_international_packages();
  // Each package gets a different mix of fields before the bundle is written, so that one print
  // covers several cases. Reference and account are given partly in small letters and must print
  // in capitals.
  std::snprintf(packages[0].ref, sizeof packages[0].ref, "po 4471");
  packages[0].paytype = 1;
  packages[1].pkg_type = kUpsPkgLetter;
  packages[1].document = 1;
  packages[2].paytype = 2;
  std::snprintf(packages[2].rcpacct, sizeof packages[2].rcpacct, "A1b2C3");
  write_bundle(packages);
  write_options("print_intl= Yes \r\n");  // the name as it stands, the value trimmed
  ASSERT_TRUE(start_bench(2)) << log();
  Reply reply = print_one("DENSEMRK.1", 10010, 19);
  EXPECT_EQ(code_of(reply), 0);
  const std::vector<std::string> labels = values_of(reply, kData);
  ASSERT_EQ(labels.size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    const std::string& label = labels[n];
    EXPECT_TRUE(has(label, "^FD" + std::to_string(n + 1) + " OF 3^FS")) << label;
    EXPECT_TRUE(has(label, "^FDSHP WT: 9 LBS^FS")) << "the whole bundle, rounded up";
    // The three tracking numbers carry 1234561, 1234562 and 1234563, yet each label must show the
    // number derived from 1234561: the shipment number comes from the first package. The values 2,
    // 18, 6, 7 and 3 pick the letters 7RCD8, and 999AA17RCD8 is then printed in groups of four.
    EXPECT_TRUE(has(label, "^FDSHP#: 999A A17R CD8^FS")) << label;  // d = 1234561: 2, 18, 6, 7, 3
    EXPECT_TRUE(has(label, "^FD(421) 124 V6B 3K9^FS"));
    EXPECT_TRUE(has(label, "^FDUPS EXPRESS^FS"));
    EXPECT_TRUE(has(label, "^FDROBIN VALE^FS")) << "the shipper's contact on international labels";
    EXPECT_TRUE(has(label, "^FDCANADA^FS"));
    EXPECT_TRUE(has(label, "^FDPHONE: 3125550100^FS"));
    EXPECT_TRUE(has(label, "^FDPOA/CO^FS"));
  }
  EXPECT_TRUE(has(labels[0], "^FDREFERENCE: PO 4471^FS"));
  // Paytype 1 gives BILLING: SDV together with INV. Paytype 2, on the third package, gives F/C
  // followed by the recipient's account.
  EXPECT_TRUE(has(labels[0], "^FDBILLING: SDV^FS"));
  EXPECT_TRUE(has(labels[0], "^FDINV^FS"));
  EXPECT_TRUE(has(labels[1], "^FDLTR^FS"));
  EXPECT_TRUE(has(labels[1], "^FDEDI-DOC^FS"));
  EXPECT_TRUE(has(labels[2], "^FDBILLING: F/C A1B2C3^FS"));
}

TEST_F(MaxiBench, TheOptionFileSwitchesPartsOff) {
  write_bundle(three_ground_packages());
  ASSERT_TRUE(start_bench(2)) << log();
  // This is the first package's label with all defaults, the reference for the comparisons below.
  // The bench keeps running while the option file is rewritten, so the test also relies on the
  // options being read anew for each print request.
  const std::string full = value_of(print_one("DENSEMRK.1", 10010, 19), kData);
  ASSERT_TRUE(has(full, "^BD"));
  write_options("N_OF_N=no\r\n");
  const std::string no_count = value_of(print_one("DENSEMRK.1", 10010, 19), kData);
  EXPECT_FALSE(has(no_count, "1 OF 3"));
  EXPECT_TRUE(has(no_count, "^BD"));
  write_options("PRINT_MAXICODE=0\r\n");
  const std::string no_symbol = value_of(print_one("DENSEMRK.1", 10010, 19), kData);
  EXPECT_FALSE(has(no_symbol, "^BD"));
  // The position is that of the MaxiCode field, which starts with its own ^FT placement. Both the
  // placement and the data must go for the comparison to hold.
  size_t field = full.find("^FT20,656^BD");
  ASSERT_NE(field, std::string::npos);
  std::string without = full;
  // The length runs from the field's start through "^FS", three characters, plus the CR behind it,
  // hence the 4.
  without.erase(field, full.find("^FS", field) + 4 - field);  // the field and its CR
  // Comparing whole labels also shows that "1 OF 3" is back: writing the option file replaces its
  // former content, so N_OF_N=no no longer applies.
  EXPECT_EQ(no_symbol, without) << "everything else stays";
  write_options("MAP_PRINTER=10010\r\n");
  // Model 10001 on its own would answer 88 for want of a MaxiCode. With the mapping it prints the
  // same bytes as 10010, symbol included.
  const std::string mapped = value_of(print_one("DENSEMRK.1", 10001, 19), kData);
  EXPECT_EQ(mapped, full) << "validated as 10001, written for 10010";
  const std::string without_addresses = value_of(print_one("DENSEMRK.2", 10010, 19), kData);
  EXPECT_FALSE(has(without_addresses, "KESTREL"));
  EXPECT_FALSE(has(without_addresses, "1 OF 3"));
  EXPECT_TRUE(has(without_addresses, "^BD"));
}

TEST_F(MaxiBench, EverySupportedModelPrintsTheBundle) {
  write_bundle(three_ground_packages());
  ASSERT_TRUE(start_bench(2)) << log();
  for (uint16_t model : kModels) {
    // This clears the PRINT_MAXICODE=off that the model before may have left. Without it the next
    // DPL model would print at once and the check for code 88 would fail.
    write_options("");
    Reply reply = print_one("DENSEMRK.1", model, 19);
    if (dpl_without_maxicode(model)) {
      EXPECT_EQ(code_of(reply), 88) << model << ": no symbol, no label";
      EXPECT_TRUE(values_of(reply, kData).empty()) << model;
      write_options("PRINT_MAXICODE=off\r\n");
      // The second reply replaces the first, so the checks after the branch apply to all models
      // alike: code 0 and three labels.
      reply = print_one("DENSEMRK.1", model, 19);
    }
    EXPECT_EQ(code_of(reply), 0) << model;
    EXPECT_EQ(values_of(reply, kData).size(), 3u) << model;
  }
}

TEST_F(MaxiBench, RefusalsStopTheBundleAndKeepWhatWasPrinted) {
  struct Case {
    const char* what;
    void (*spoil)(UpsPackageRecord&);
    int code;
  } cases[] = {
      {"not a 1Z number", [](UpsPackageRecord& p) { p.tracknbr[1] = 'X'; }, 180},
      {"17 characters", [](UpsPackageRecord& p) { p.tracknbr[17] = '\0'; }, 180},
      {"service 11 without PRINT_INTL", [](UpsPackageRecord& p) { p = canadian(p), p.service = 11; }, 180},
      {"no city", [](UpsPackageRecord& p) { p.consignee.city[0] = '\0'; }, 118},
      {"US without state", [](UpsPackageRecord& p) { p.consignee.state[0] = '\0'; }, 118},
      {"US without postal code", [](UpsPackageRecord& p) { p.consignee.postal[0] = '\0'; }, 118},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UpsPackageRecord> packages = three_ground_packages();
    // Only the middle package is spoiled. The label of package 1 must already be in the reply when
    // package 2 is refused, and package 3, though good, must not print, which makes exactly one
    // label.
    c.spoil(packages[1]);
    write_bundle(packages);
    ASSERT_TRUE(start_bench(2)) << log();
    Reply reply = print_one("DENSEMRK.1", 10010, 19);
    EXPECT_EQ(code_of(reply), c.code);
    ASSERT_EQ(values_of(reply, kData).size(), 1u);
    EXPECT_TRUE(has(value_of(reply, kData), "1 OF 3"));
    // The bench is stopped before its files are removed, and the next case starts it again on a
    // new bundle. Entries whose names begin with FMTBENCH stay in the work directory; the rest
    // goes, so that no case reads the files of the one before.
    stop_bench();
    for (const auto& entry : std::filesystem::directory_iterator(work()))
      if (entry.path().filename().string().rfind("FMTBENCH", 0) != 0) std::filesystem::remove_all(entry.path());
  }
}

// Stock 20 is 4.5 inches wide, wider than the MPCL printer takes: its label job cannot be opened.
TEST_F(MaxiBench, ALabelJobThatCannotBeOpenedCouldNotPrint) {
  write_bundle(three_ground_packages());
  ASSERT_TRUE(start_bench(2)) << log();
  Reply reply = print_one("DENSEMRK.1", 10027, 20);
  EXPECT_EQ(code_of(reply), 88);
  EXPECT_TRUE(values_of(reply, kData).empty());
  // The same bundle and stock print on model 10010, so the refusal above belongs to the pairing of
  // printer and stock and not to stock 20 itself.
  EXPECT_EQ(code_of(print_one("DENSEMRK.1", 10010, 20)), 0);
}

TEST_F(MaxiBench, EarlyAmNeedsTheShippersFlag) {
  foundation::UpsShipperRecord plain = ups_shipper(kShipper, "Kestrel Outfitters");
  // The shipper record is stored just as ups_shipper makes it, with no flag added. Tracking digits
  // "15" are those of UPS EARLY A.M., and PRINT_INTL is on so that the 180 cannot come from that
  // switch being off.
  write_shippers({shipper_bytes(plain)}, sizeof plain);
  write_bundle({maxi_package(1, 1, 24, "15", 2000)});
  write_options("PRINT_INTL=1\r\n");
  ASSERT_TRUE(start_bench(2)) << log();
  EXPECT_EQ(code_of(print_one("DENSEMRK.1", 10010, 19)), 180);
}

TEST_F(MaxiBench, RequestsWithoutABundleOrItsShipper) {
  UpsPackageRecord stranger = maxi_package(1, 1, 1, "03", 1000);
  write_shippers({shipper_bytes(ups_shipper(kShipper, "Kestrel")), shipper_bytes(ups_shipper(8, "Other"))},
                 sizeof(foundation::UpsShipperRecord));
  // The second package lies in a bundle of its own, 78, and names shipper 5, while the records
  // written above are those of kShipper and 8. Bundle 78 is thus found, but its shipper is not.
  stranger.msn = 200;
  stranger.shipper_id = 5;
  stranger.bundle_id = 78;
  write_bundle({maxi_package(1, 1, 1, "03", 1000), stranger});
  ASSERT_TRUE(start_bench(2)) << log();
  Request no_bundle = print("DENSEMRK.1", 10010, 19);
  // This relies on print() putting the bundle field last; if a field were added behind it, the
  // test would drop the wrong one. A request without the bundle gets 3, while one naming the
  // absent bundle 99 gets 35.
  no_bundle.pop_back();
  EXPECT_EQ(code_of(ask_one(no_bundle)), 3);
  EXPECT_EQ(code_of(ask_one(print("DENSEMRK.1", 10010, 19, 99))), 35);
  Reply unknown_shipper = ask_one(print("DENSEMRK.1", 10010, 19, 78));
  // Only a failure without any label is required here; the code itself is left open.
  EXPECT_NE(code_of(unknown_shipper), 0);
  EXPECT_TRUE(values_of(unknown_shipper, kData).empty());
}

TEST_F(MaxiBench, AHostileShipToAddressPrintsAsData) {
  UpsPackageRecord p = maxi_package(1, 1, 1, "03", 1000);
  // The escape \x10 ends before the X, which is not a hex digit, so the text holds one control
  // byte and then an X. Each "^", "~" and control byte becomes one blank, which gives "EVIL XZ XA
  // JR X".
  std::snprintf(p.consignee.company, sizeof p.consignee.company, "EVIL^XZ^XA~JR\x10X");
  std::snprintf(p.consignee.city, sizeof p.consignee.city, "CHI_1D^FS");
  write_bundle({p});
  ASSERT_TRUE(start_bench(2)) << log();
  const std::string label = value_of(print_one("DENSEMRK.1", 10010, 19), kData);
  EXPECT_TRUE(has(label, "^FDEVIL XZ XA JR X^FS")) << label;
  EXPECT_EQ(count(label, "^XA"), 1u);
  EXPECT_EQ(count(label, "^XZ"), 1u);
  // Under ^FH an underscore starts a hex escape, so a plain "_1D" in the city would read as the
  // separator between items and split the city in two. Written as "_5F1D" it stays text, "^"
  // becomes "_5E", and the "_1D" at the end is the real separator.
  EXPECT_TRUE(has(label, "CHI_5F1D_5EFS_1D")) << "the city in the MaxiCode field under ^FH";
}

// Stored texts that fill their fields have no terminator: each prints as its own bytes, not
// followed by the field after it (the ship-to phone by the ZIP number, the ship-from city by the
// state).
TEST_F(MaxiBench, AFieldThatFillsItsWidthPrintsNoFurther) {
  foundation::UpsShipperRecord shipper = ups_shipper(kShipper, "Kestrel Outfitters");
  // memcpy fills the field to its last byte and leaves the literal's NUL out. snprintf would keep
  // room for a terminator, and the case under test would not arise.
  std::memcpy(shipper.head.city, "ATLANTAATLANTAATLANTA", sizeof shipper.head.city);
  std::snprintf(shipper.head.state, sizeof shipper.head.state, "GA");
  std::snprintf(shipper.head.postal, sizeof shipper.head.postal, "30301");
  shipper.head.country = kUnitedStates;
  shipper.zone_structure = ups::kZonePld | ups::kZonePowerOfAttorney;
  write_shippers({shipper_bytes(shipper)}, sizeof shipper);
  UpsPackageRecord p = maxi_package(1, 1, 1, "03", 1000);
  std::memcpy(p.consignee.phone, "312555010031255501001", sizeof p.consignee.phone);
  write_bundle({p});
  ASSERT_TRUE(start_bench(2)) << log();
  const std::string label = value_of(print_one("DENSEMRK.1", 10010, 19), kData);
  EXPECT_TRUE(has(label, "^FD312555010031255501001^FS")) << label;
  EXPECT_TRUE(has(label, "^FDATLANTAATLANTAATLANTA GA 30301^FS")) << label;
}

TEST_F(MaxiBench, WeightZeroShowsZeroPoundsAndOneInTheSymbol) {
  write_bundle({maxi_package(1, 1, 1, "03", 0)});
  ASSERT_TRUE(start_bench(2)) << log();
  const std::string label = value_of(print_one("DENSEMRK.1", 10010, 19), kData);
  EXPECT_TRUE(has(label, "^FD0 LBS^FS"));
  // The items after the tracking and shipper data are the package count "1/1", the weight "1", an
  // empty item and "Y". The symbol never shows less than one pound here, although the text line
  // says 0 LBS.
  EXPECT_TRUE(has(label, "_1D1/1_1D1_1DY_1D")) << label;
}

// The symbol as the printer would draw it from the field, read back: the package's items.
TEST_F(MaxiBench, TheMaxiCodeFieldDecodesToThePackagesItems) {
  if (!have_tool("zint") || !have_tool("ZXingReader")) GTEST_SKIP() << "zint or ZXingReader missing";
  // The service items in the symbol come from the tracking number's two digits: "01" gives 001 and
  // "66" gives 066, although the records hold services 1 and 10. The weights round up, so 5200
  // gives 6 and 1 gives 1, unlike the cut weight in the label's text.
  std::vector<UpsPackageRecord> packages = {maxi_package(1, 2, 1, "01", 5200),
                                            canadian(maxi_package(2, 2, 10, "66", 1))};
  write_bundle(packages);
  write_options("PRINT_INTL=1\r\n");
  ASSERT_TRUE(start_bench(2)) << log();
  const std::vector<std::string> labels = values_of(print_one("DENSEMRK.1", 10010, 19), kData);
  ASSERT_EQ(labels.size(), 2u);
  // In ZPL, MaxiCode mode 3 is the one for postal codes with letters, which "V6B3K9" needs.
  EXPECT_TRUE(has(labels[1], "^BD3"));
  // The literal is split because a hex escape takes in every hex digit that follows: "\x1e01"
  // would be read as one number. The expected messages below are split for the same reason.
  const std::string header = "[)>\x1e" "01\x1d" "96";
  EXPECT_EQ(zpl_maxicode_read(labels[0], root_.string()),
            header + "606011234\x1d" "840\x1d" "001\x1d" "1Z12345611\x1d" "UPSN\x1d" "999AA1\x1d" "234\x1d\x1d"
                     "1/2\x1d" "6\x1d" "Y\x1d\x1d" "CHICAGO\x1d" "IL\x1e\x04");
  EXPECT_EQ(zpl_maxicode_read(labels[1], root_.string()),
            header + "V6B3K9\x1d" "124\x1d" "066\x1d" "1Z12345622\x1d" "UPSN\x1d" "999AA1\x1d" "234\x1d\x1d"
                     "2/2\x1d" "1\x1d" "Y\x1d\x1d" "VANCOUVER\x1d" "BC\x1e\x04");
}

// Fields 4 and 9 in every family the checker reads: postal codes of both lengths, a first
// non-digit at an odd place, tracking numbers with and without letters after "1Z".
TEST_F(MaxiBench, Code128FieldsSwitchSubsetsWhereTheirDataNeeds) {
  // The helper starts from a Canadian package and then sets country and postal code, so that only
  // these and the tracking digits vary between the foreign cases.
  auto abroad = [](int16_t n, const char* postal, int16_t country, const char* digits) {
    UpsPackageRecord p = canadian(maxi_package(n, 5, 11, digits, 1000));
    p.consignee.country_id = country;
    std::snprintf(p.consignee.postal, sizeof p.consignee.postal, "%s", postal);
    return p;
  };
  std::vector<UpsPackageRecord> packages = {maxi_package(1, 5, 1, "03", 1000), maxi_package(2, 5, 1, "03", 1000),
                                            abroad(3, "V6B 3K9", 999, "66"), abroad(4, "1SW 1AA", 999, "66"),
                                            abroad(5, "10115", 999, "66")};
  // The last four digits are zero, so the barcode holds the five-digit ZIP code: "42012345". The
  // tracking number on the next line has digits only after "1Z", which moves its switch from
  // position 8 to 2.
  packages[1].consignee.zip_number = 123450000;
  std::snprintf(packages[0].tracknbr, sizeof packages[0].tracknbr, "1Z9990010312345671");
  write_bundle(packages);
  // With the MaxiCode off, model 10001 can print too, so the DPL family is covered along with the
  // others.
  write_options("PRINT_INTL=1\r\nPRINT_MAXICODE=0\r\n");
  ASSERT_TRUE(start_bench(2)) << log();
  const struct {
    const char* family;
    uint16_t model;
  } families[] = {{"DPL", 10001}, {"ZPL", 10010}, {"SBPL", 10024}, {"EXCL", 10025}};
  std::string records;
  for (const auto& family : families) {
    const std::vector<std::string> labels = values_of(print_one("DENSEMRK.1", family.model, 19), kData);
    ASSERT_EQ(labels.size(), 5u) << family.family;
    for (const std::string& label : labels) {
      const std::vector<std::string> commands = code128_commands(family.family, label);
      EXPECT_EQ(commands.size(), 2u) << family.family << ": " << label;
      // Each line holds the family and one command in hex, so that bytes of any value leave the
      // line structure intact for the checking script.
      for (const std::string& command : commands) records += std::string(family.family) + " " + hex(command) + "\n";
    }
  }
  const std::string path = (root_ / "fields.txt").string();
  // The stream is a temporary, closed at the end of this statement, so the records are on disk
  // before the script opens the file.
  std::ofstream(path) << records;
  int status = -1;
  const std::string report = run_command("python3 '" ENGINE_TEST_DIR "/code128_check.py' '" + path + "'", &status);
  EXPECT_EQ(status, 0) << report;
  // On ZPL the data reads back as the postal code and the tracking number around the switches.
  const std::vector<std::string> zpl = values_of(print_one("DENSEMRK.1", 10010, 19), kData);
  // In ZPL data ">;" starts in subset C, ">:" in subset B, and ">5" and ">6" switch to C and B.
  // The last row's postal data 42112410115 has eleven digits: ten go as pairs in C and the last 5
  // follows in B.
  const char* expected[][2] = {{">;420606011234", ">:1Z>5999001031234567"},
                               {">;42012345", ">:1Z999AA1>50312345622"},
                               {">;421124>6V6B3K9", ">:1Z999AA1>56612345633"},
                               {">;421124>61SW1AA", ">:1Z999AA1>56612345644"},
                               {">;4211241011>65", ">:1Z999AA1>56612345655"}};
  for (size_t n = 0; n < 5; ++n) {
    EXPECT_TRUE(has(zpl[n], std::string("^FD") + expected[n][0] + "^FS")) << zpl[n];
    EXPECT_TRUE(has(zpl[n], std::string("^FD") + expected[n][1])) << zpl[n];
  }
}

}  // namespace
}  // namespace densemrk_test
