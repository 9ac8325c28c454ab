// The three manifests of fixture days through the document bench, as the rate server drives
// them: each page read back by the independent page readers, small days against pages written
// out by hand, and the edge cases of the listing, the totals and the sections.
#include <cctype>
#include <fstream>
#include <sstream>

#include "manifest_fixture.h"
#include "ups/charts/ups_chart_table.h"

namespace manifest_test {
namespace {

// A whole expected page text, read in binary so that no byte of it is translated. A file that does
// not open gives an empty string, so the comparison with the printed pages fails rather than being
// skipped.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(PKGROLL_TEST_DIR "/golden/") + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the listing that begin with a line number, margin removed.
std::vector<std::string> listing_lines(const std::string& pages) {
  // The line number is printed right-aligned in seven columns with two blanks after it, so its
  // last digit stands at index 6 whatever its length: "      1  INV-0001" and "    100  INV-0100"
  // both match. "TOTALS        100" has a blank there and "SUBTOTALS" a letter, so neither is
  // taken for a listing line.
  std::vector<std::string> out;
  for (const std::string& line : lines_of(pages))
    if (line.size() > 9 && std::isdigit(static_cast<unsigned char>(line[6])) != 0 && line.compare(7, 2, "  ") == 0)
      out.push_back(line);
  return out;
}

class Manifests : public ManifestBench {};

// One package of each look on a day small enough to write out by hand: a plain ground one, one
// with COD and a letter with declared value. The whole page text is compared, so a change in any
// column, blank line or page break shows here.
TEST_F(Manifests, ASmallStandardDayPageByPage) {
  UpsPackageRecord ground = package(1, 1, 4200, 710);
  UpsPackageRecord home = package(2, 1, 1001, 845);
  home.consignee.flags = 1;
  home.cod_amount = 12500;
  home.cod_charge = 500;
  UpsPackageRecord letter = package(3, 2, 500, 1550);
  letter.pkg_type = kUpsPkgLetter;
  letter.declared_value = 300;
  letter.declared_units = 2;
  letter.declared_charge = 70;
  // Each number is 14 characters in a slot of 15; the zero fill supplies the NUL that ends it.
  // Slot n begins at byte 15 * n, so the hundredweight number goes to byte 15.
  std::vector<uint8_t> pickup(60, 0);  // four numbers of 15 bytes: basic, hundredweight, GroundSaver, ...
  std::memcpy(pickup.data(), "BASIC000000001", 14);
  std::memcpy(pickup.data() + 15, "CWT00000000002", 14);
  // The pickup numbers travel in the day file itself, as its tagged field 1, not in the shipper
  // record or the resource file.
  const std::string day = write_day({ground, home, letter}, {{1, pickup}});
  // Must be set before start(), which writes the resource file from resources_; a later change
  // would not reach that file.
  resources_[1] = template_resource({"UPS PICKUP SUMMARY  ;2                       ACCOUNT ;1      ",
                                     "PICKUP RECORD ;3              DATE ;6      ",
                                     "PACKAGES ;18     GROUND ;50      NEXT DAY AIR LETTERS ;58    ",
                                     "CHARGES ;19           COD ;20           DV ;21           TOTAL ;22          ",
                                     "",  // ends the template
                                     "never printed"});
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  EXPECT_EQ(pages, golden("standard_small.txt"));
}

// The GroundSaver counterpart of the standard day. The third package is a plain ground one, put
// there to show that it stays off this manifest.
TEST_F(Manifests, ASmallGroundSaverDayPageByPage) {
  UpsPackageRecord first = package(1, 1, 7300, 640);
  first.groundsaver = 1;
  UpsPackageRecord second = package(2, 1, 15000, 980);
  second.groundsaver = 1;
  second.consignee.flags = 1;
  second.declared_value = 450;
  second.declared_units = 4;
  second.declared_charge = 140;
  std::vector<uint8_t> pickup(60, 0);
  // Byte 30 is the third slot of 15, the GroundSaver number; the basic and hundredweight slots
  // before it stay empty.
  std::memcpy(pickup.data() + 30, "GSAVER00000003", 14);
  const std::string day = write_day({first, second, package(3, 1, 2000, 500)}, {{1, pickup}});
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.3", day, 126, 5, &pages), 0) << log();
  EXPECT_EQ(pages, golden("groundsaver_small.txt"));
}

TEST_F(Manifests, SubtotalsAfterEveryHundredListedPackages) {
  // The two sides of the boundary: with 100 packages nothing follows the first subtotal, with 101
  // exactly one package does.
  for (int count : {100, 101}) {
    std::vector<UpsPackageRecord> packages;
    for (int msn = 1; msn <= count; ++msn) packages.push_back(package(msn, 1, 2000, 100));
    // The sequence, 0 and then 1, gives the second day a file name of its own, so the day of the
    // first pass is not written over.
    const std::string day = write_day(packages, {}, count - 100);
    // Each pass starts its own bench, so the one of the pass before has to be stopped first.
    stop_bench();
    ASSERT_TRUE(start()) << log();
    std::string pages;
    ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
    const std::vector<std::string> lines = lines_of(pages);
    std::vector<size_t> subtotals;
    size_t hundredth = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
      // rfind with position 0 can match at the start of the line alone, so this is a prefix test.
      // It also keeps the "TOTALS" line out, which lacks the "SUB".
      if (lines[n].rfind("SUBTOTALS ", 0) == 0) subtotals.push_back(n);
      if (lines[n].rfind("    100  INV-0100", 0) == 0) hundredth = n;
    }
    ASSERT_EQ(subtotals.size(), 2u) << count;
    // Line 100 ends page 2, so the block begins the next page: its head, a blank line, the block.
    EXPECT_EQ(lines[hundredth + 1], "=== page 3");
    EXPECT_EQ(subtotals[0], hundredth + 13);
    // Charges are held in cents: 100 packages of 100 make 100.00.
    EXPECT_EQ(lines[subtotals[0]], "SUBTOTALS     100  Ground Pkgs.                                          100.00");
    // The last subtotal holds only the packages after the hundredth.
    EXPECT_EQ(lines[subtotals[1]], count == 100
                                       ? "SUBTOTALS       0  Ground Pkgs.                                            0.00"
                                       : "SUBTOTALS       1  Ground Pkgs.                                            1.00");
    // The grand total runs over the subtotals without being reset by them: 100 and 1 packages give
    // 101 and 101.00.
    EXPECT_TRUE(has_line(pages, count == 100
                                    ? "TOTALS        100  Ground Pkgs.                                          100.00"
                                    : "TOTALS        101  Ground Pkgs.                                          101.00"));
  }
}

// Each package differs from the plain one in the few fields that drive one mark or column of the
// listing line, so a wrong expected line points at its cause. The expected lines stand in the
// order of the packages.
TEST_F(Manifests, TheListingLineMarksEachPackage) {
  // Weights are in thousandths of a pound and print as whole pounds rounded up, so 1001 below
  // prints as 2. A letter prints LTR in place of a weight.
  UpsPackageRecord letter = package(1, 2, 700, 1200);
  letter.pkg_type = kUpsPkgLetter;
  UpsPackageRecord heavy = package(2, 1, 1001, 500);
  // The charge column adds the extras to the base: 500 + 150 + 250 = 900 cents, printed as 9.00.
  heavy.dest_charge = 150;  // marks the residential column and adds to the charge
  heavy.addhand = 1;
  heavy.addhand_charge = 250;
  UpsPackageRecord both = package(3, 1, 30000, 900);
  // With both fields set the oversize column shows DW instead of the X that oversize alone gives,
  // as the next package does.
  both.dim_weight = 1;
  both.oversize = 1;
  both.reserved_452[0] = 1;  // the second call tag field
  UpsPackageRecord oversize = package(4, 1, 30000, 900);
  oversize.oversize = 1;
  oversize.calltag = 1;
  UpsPackageRecord canada = package(5, 1, 2000, 400);
  // A Canadian postal code prints its first three characters, K1A, right-aligned in the column of
  // the five-digit codes.
  std::snprintf(canada.consignee.postal, sizeof canada.consignee.postal, "K1A 0B1");
  canada.consignee.country_id = 124;
  UpsPackageRecord hundreds = package(6, 1, 2000, 400);
  // A code that ends in 00 prints just its first three digits, 606, while 60601 prints in full.
  std::snprintf(hundreds.consignee.postal, sizeof hundreds.consignee.postal, "60600");
  UpsPackageRecord discounted = package(7, 1, 2000, 400);
  // More than the charge itself, to show that the net amount may go below zero: 400 - 750 = -350
  // prints as -3.50 and is not cut off at 0.
  discounted.discount = 750;
  UpsPackageRecord cod = package(8, 1, 2000, 400);
  // COD is in cents, 123456 printing as 1234.56, while declared value is in whole dollars and
  // prints unchanged as 1001.
  cod.cod_amount = 123456;
  cod.declared_value = 1001;
  cod.declared_units = 11;
  const std::string day = write_day({letter, heavy, both, oversize, canada, hundreds, discounted, cod});
  foundation::UpsShipperRecord shipper = manifest_shipper();
  shipper.discounted_manifest = 1;  // charges net of the discount
  ASSERT_TRUE(start(shipper)) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  // "%7ld  %-20.20s  %-18.18s  ", postal/zone, weight, residential and charge, COD, DV, A/H, O/S, call tag.
  const std::vector<std::string> expected = {
      "      1  INV-0001              1Z999AA10000000001  60601/006  LTR         12.00",
      "      2  INV-0002              1Z999AA10000000002  60601/006    2   X      9.00                    X",
      "      3  INV-0003              1Z999AA10000000003  60601/006   30          9.00                        DW      X",
      "      4  INV-0004              1Z999AA10000000004  60601/006   30          9.00                         X      X",
      "      5  INV-0005              1Z999AA10000000005    K1A/006    2          4.00",
      "      6  INV-0006              1Z999AA10000000006    606/006    2          4.00",
      "      7  INV-0007              1Z999AA10000000007  60601/006    2         -3.50",
      "      8  INV-0008              1Z999AA10000000008  60601/006    2          4.00   1234.56   1001",
  };
  EXPECT_EQ(listing_lines(pages), expected) << pages;
  // The letter adds no weight: 2 + 30 + 30 + 2 + 2 + 2 + 2 pounds.
  EXPECT_TRUE(has_line(pages, "Count           8                                              70  0                  1           1"))
      << pages;
}

// Six domestic packages go into the consignee billing section and its counts, none into the
// ordinary listing. The section is the last of the document, so the test compares the end of the
// page text.
TEST_F(Manifests, ConsigneeBillingPackagesAreCountedNotListed) {
  std::vector<UpsPackageRecord> packages;
  for (int msn = 1; msn <= 6; ++msn) {
    UpsPackageRecord billed = package(msn, msn <= 4 ? 1 : 2, 2000, 600);
    billed.consignee_billing = 1;
    std::snprintf(billed.cbid, sizeof billed.cbid, "CB%09d", msn);
    // Every package gets a value, but the section lists 100, 300 and 500 alone, those of packages
    // 1, 3 and 5: the units decide whether a package has declared value, not the amount.
    billed.declared_value = 100 * msn;
    billed.declared_units = msn % 2;  // every other one has declared value
    billed.aod = msn == 2 ? 1 : 0;
    packages.push_back(billed);
  }
  UpsPackageRecord abroad = package(7, 11, 2000, 600);  // not domestic: neither counted nor listed
  abroad.consignee_billing = 1;
  packages.push_back(abroad);
  const std::string day = write_day(packages);
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  // With nothing to list, the ordinary part of the manifest leaves out its charges heading
  // altogether.
  EXPECT_EQ(pages.find("Shipping Charges"), std::string::npos) << pages;
  EXPECT_EQ(pages.find("Page 1"), std::string::npos) << "the consignee billing heads carry no page number";
  // The heads split the 126 columns into three parts of 42. "United Parcel Service" has 21
  // characters, so (42 - 21) / 2 = 10 blanks precede it in the middle part; the 26 of "Consignee
  // Billing Packages" leave 8.
  const std::vector<std::string> expected = {
      "Atlanta, GA  30301",
      std::string(42 + 10, ' ') + "United Parcel Service",  // centred in the middle 42 after the side 42
      std::string(42 + 8, ' ') + "Consignee Billing Packages",
      std::string(126, '-'),
      "Cons. Bill.  Declared    Cons. Bill.  Declared    Cons. Bill.  Declared    Cons. Bill.  Declared    Cons. Bill.  Declared",
      "I.D. No.        Value    I.D. No.        Value    I.D. No.        Value    I.D. No.        Value    I.D. No.        Value",
      std::string(126, '-'),
      "CB000000001       100    CB000000003       300    CB000000005       500",
      "",
      "TOTALS       4  Ground Pkgs.",
      "             2  Next Day Air Pkgs.",
      "",
      "             1  Delivery Confirmation Requests",
      "",
      "             6  Consignee Billing Packages",
      "=== page 2",
      "<cmd 1>",
  };
  const std::vector<std::string> lines = lines_of(pages);
  // This has to end the test on a short text: the next line steps back expected.size() lines from
  // the end, which would otherwise run past the beginning.
  ASSERT_GE(lines.size(), expected.size() + 5);
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected) << pages;
}

// The same day is refused or printed depending on one shipper option alone. With option bit 0x0002
// PRINT answers 180 and no page is read back; without it both packages are listed.
TEST_F(Manifests, InternationalPackagesFollowTheShippersWaybillOption) {
  const std::string day = write_day({package(1, 11, 2000, 5000), package(2, 12, 2000, 6000)});
  foundation::UpsShipperRecord waybills = manifest_shipper();
  waybills.options = 0x0002;
  ASSERT_TRUE(start(waybills)) << log();
  std::string pages;
  EXPECT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 180);
  // The shipper record lies in the resource file, so the option is changed by a restart: start()
  // writes that file anew with the default shipper.
  stop_bench();
  ASSERT_TRUE(start()) << log();
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0);
  EXPECT_EQ(listing_lines(pages).size(), 2u) << pages;
  // Their charts are not in the resource file: the dates print blank.
  EXPECT_TRUE(has_line(pages, "    Worldwide Express Pkgs."));
  EXPECT_TRUE(has_line(pages, "    Worldwide Expedited Pkgs."));
}

// The chart date is found in two steps: the shipper names resource 2000, whose entry for chart 121
// names resource 2001, and that one begins with the date. SetUp also stores a chart under 121
// itself, dated 1998, so the 2026 date proves that the shipper's table was used.
TEST_F(Manifests, TheRatesComeFromTheShippersChartTable) {
  ups::UpsChartEntry entry{};
  entry.kind = 1;
  entry.chart_id = 121;
  entry.resource = 2001;
  // The table resource is the bytes of its entries, here a single one, copied as they lie in
  // memory.
  resources_[2000].assign(reinterpret_cast<const uint8_t*>(&entry), reinterpret_cast<const uint8_t*>(&entry) + sizeof entry);
  resources_[2001] = chart_resource(day_of(2026, 3, 2));
  UpsPackageRecord letter = package(1, 2, 500, 1550);
  letter.pkg_type = kUpsPkgLetter;
  const std::string day = write_day({letter, package(2, 2, 3000, 2500), package(3, 4, 3000, 1800)});
  foundation::UpsShipperRecord shipper = manifest_shipper();
  shipper.chart_table = 2000;
  // A set bit prints SINGLE-ZONES for its line and a clear one MULTIPLE-ZONES. Next Day Air
  // packages have no bit set here, so they differ from the letters although both take their date
  // from the same chart.
  shipper.zone_structure = 0x0001 | 0x0020;  // Next Day Air letters and 2nd Day Air packages: single zones
  ASSERT_TRUE(start(shipper)) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  // The table has no entry for this service, so the date column stays blank.
  EXPECT_TRUE(has_line(pages, "    2nd Day Air Pkgs.                                    SINGLE-ZONES")) << pages;
  EXPECT_TRUE(has_line(pages, "    Next Day Air Pkgs.              Mon, Mar 2, 2026     MULTIPLE-ZONES")) << pages;
  EXPECT_TRUE(has_line(pages, "    Next Day Air Ltrs.              Mon, Mar 2, 2026     SINGLE-ZONES")) << pages;
}

TEST_F(Manifests, TheMarkerOptionPrintsOnlyWithTheMarkerFile) {
  const std::string day = write_day({package(1, 1, 2000, 500)});
  foundation::UpsShipperRecord shipper = manifest_shipper();
  shipper.zone_structure = 0x0200;
  ASSERT_TRUE(start(shipper)) << log();
  std::string pages;
  EXPECT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 180);
  // The file is empty; that it exists is enough. The bench keeps running between the two prints,
  // so the file is looked for at each PRINT and not just at the start.
  std::ofstream(work() / "PKGROLL.DBG") << "";
  EXPECT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0);
}

TEST_F(Manifests, TheGroundSaverManifestListsOnlyItsPackages) {
  UpsPackageRecord saver = package(2, 1, 2000, 500);
  saver.groundsaver = 1;
  UpsPackageRecord cwt = package(3, 1, 2000, 500);
  cwt.cwt_member = 1;
  const std::string day = write_day({package(1, 1, 2000, 500), saver, cwt});
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.3", day, 126, 5, &pages), 0) << log();
  const std::vector<std::string> listed = listing_lines(pages);
  ASSERT_EQ(listed.size(), 1u) << pages;
  EXPECT_NE(listed[0].find("INV-0002"), std::string::npos);
  // This manifest centres its title on the full width: (126 - 21) / 2 = 52 blanks, rounded down.
  EXPECT_TRUE(has_line(pages, std::string(52, ' ') + "United Parcel Service")) << pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  ASSERT_EQ(listing_lines(pages).size(), 1u) << pages;
  EXPECT_NE(listing_lines(pages)[0].find("INV-0001"), std::string::npos);
}

// Every case is refused with status 3 before a page is made. The transaction file is no close-out
// file, the second name belongs to another carrier, and the last three put a directory before a
// valid name.
TEST_F(Manifests, RequestsThatNameNoClosedDayOfThisDirectory) {
  const std::string day = write_day({package(1, 1, 2000, 500)});
  char dhl[32];
  ASSERT_GT(trn_file_name(dhl, sizeof dhl, kTrnCloseOutFile, "", 9, static_cast<int32_t>(bench_test::kDay),
                          bench_test::kShipper, 0),
            0);
  ASSERT_TRUE(start()) << log();
  struct Case {
    std::string id;
    int code;
  };
  const Case cases[] = {
      {"TRANS.#", 3}, {dhl, 3}, {"../work/" + day, 3}, {"sub/" + day, 3}, {"/" + day, 3},
  };
  std::string pages;
  for (const Case& c : cases) EXPECT_EQ(print("PKGROLL.1", c.id, 126, 5, &pages), c.code) << c.id;
  Request none = print_request("PKGROLL.2", day);
  // The day's name is the last pair of the request, so this leaves a PRINT without any name, which
  // gets the same status as a bad one.
  none.pop_back();
  EXPECT_EQ(bench_test::code_of(ask_one(none)), 3);
  // A refused request must not leave a spool file behind either.
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

TEST_F(Manifests, DescriptionsPrinterChecksAndClosedDays) {
  const std::string day = write_day({package(1, 1, 2000, 500)});
  ASSERT_TRUE(start()) << log();
  Reply documents = ask_one({{72, ""}, {186, ""}});
  // The host lists the modules in the order it found them.
  EXPECT_EQ(bench_test::values_of(documents, kIdToken), (std::vector<std::string>{"18", "1", "2", "3"}));
  EXPECT_EQ(bench_test::values_of(documents, 165),
            (std::vector<std::string>{"PKGRECAP", "PKGROLL", "PKGROLCW", "PKGROLGS"}));
  EXPECT_EQ(bench_test::values_of(documents, kNameToken),
            (std::vector<std::string>{"UPS Summary Manifest", "UPS Manifest", "UPS Hundredweight Manifest",
                                      "UPS GroundSaver Manifest"}));
  // The summary manifest carries no version stamp.
  EXPECT_NE(log().find("PKGROLL.FMT   Version 3.1.93     #3 - UPS GroundSaver Manifest"), std::string::npos) << log();
  EXPECT_NE(log().find("PKGRECAP.FMT  Version Unknown"), std::string::npos) << log();
  struct Case {
    const char* format;
    const char* compressed;
    int code;
  };
  // The widths next to each limit: the standard and GroundSaver manifests need 126 compressed
  // columns, the hundredweight one 128. These are the widths the other tests hand to the page
  // readers.
  const Case cases[] = {{"PKGROLL.1", "125", 123}, {"PKGROLL.1", "126", 0}, {"PKGROLL.3", "125", 123},
                        {"PKGROLL.2", "127", 123}, {"PKGROLL.2", "128", 0}};
  for (const Case& c : cases) {
    Reply reply = ask_one({{158, ""}, {kPrint, ""}, {kFormat, c.format}, {kPrinter, "1"}, {kStockToken, "7"},
                           {kPrintCmd, "66"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}, {kPrintCmd, c.compressed}});
    EXPECT_EQ(bench_test::value_of(reply, 166), c.code == 0 ? "True" : "False") << c.format << " " << c.compressed;
  }
  // The list of closed days for a shipper gives back the file name in the form PRINT accepts as
  // its day.
  Reply days = ask_one({{kList, ""}, {kPrint, ""}, {kFormat, "PKGROLL.2"}, {kShipperToken, "7"}});
  EXPECT_EQ(bench_test::values_of(days, kIdToken), std::vector<std::string>{day});
}

// A hundredweight shipment of packages with the same bundle id, invoice and zone.
std::vector<UpsPackageRecord> shipment(int32_t first_msn, int32_t bundle, const char* invoice, const char* zone,
                                       int count, int16_t service = 1) {
  // The packages take consecutive numbers from first_msn, so the callers space their shipments to
  // keep the numbers of a day distinct. The actual weight of 10.5 pounds and the billable 11
  // differ on purpose, which lets a page show which of them it used.
  std::vector<UpsPackageRecord> packages;
  for (int n = 0; n < count; ++n) {
    UpsPackageRecord record = package(first_msn + n, service, 10500, 1000);
    record.cwt_member = 1;
    record.bundle_id = bundle;
    record.billable_weight = 11000;
    std::snprintf(record.invoice, sizeof record.invoice, "%s", invoice);
    std::snprintf(record.zone, sizeof record.zone, "%s", zone);
    packages.push_back(record);
  }
  return packages;
}

// Three shipments whose invoices, B, A and C, and zones, 008, 002 and 002, are not in order in the
// day, with COD and declared value on different packages of the second. This covers the detail
// listings that the next test expects to be absent.
TEST_F(Manifests, ASmallHundredweightDayPageByPage) {
  std::vector<UpsPackageRecord> packages = shipment(1, 11, "CWT-B", "008", 2);
  std::vector<UpsPackageRecord> second = shipment(3, 12, "CWT-A", "002", 3, 2);
  second[0].oversize = 1;
  second[1].cod_amount = 25000;
  second[1].cod_charge = 550;
  std::snprintf(second[1].cod_num, sizeof second[1].cod_num, "COD-77");
  second[2].declared_value = 2500;
  second[2].declared_units = 25;
  second[2].declared_charge = 875;
  second[2].addhand = 1;
  second[2].addhand_charge = 500;
  packages.insert(packages.end(), second.begin(), second.end());
  std::vector<UpsPackageRecord> third = shipment(6, 13, "CWT-C", "002", 1);
  packages.insert(packages.end(), third.begin(), third.end());
  packages.push_back(package(7, 1, 2000, 500));  // not hundredweight
  const std::string day = write_day(packages);
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.2", day, 128, 0, &pages), 0) << log();
  EXPECT_EQ(pages, golden("hundredweight_small.txt"));
}

TEST_F(Manifests, HundredweightZonesAscendWhateverTheShipmentOrder) {
  std::vector<UpsPackageRecord> packages;
  // Neither zones nor invoices come in order: the invoices run down from SHIP-5 to SHIP-1, and
  // zone 002 occurs twice, apart from each other, so its shipments must be gathered into one line.
  const char* zones[] = {"045", "002", "008", "002", "124"};
  for (int n = 0; n < 5; ++n) {
    char invoice[16];
    std::snprintf(invoice, sizeof invoice, "SHIP-%d", 5 - n);
    std::vector<UpsPackageRecord> one = shipment(10 * n + 1, n + 1, invoice, zones[n], 2);
    packages.insert(packages.end(), one.begin(), one.end());
  }
  const std::string day = write_day(packages);
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.2", day, 128, 0, &pages), 0) << log();
  std::vector<std::string> zone_lines, detail_invoices;
  for (const std::string& line : lines_of(pages)) {
    // A zone line has up to three digits at the left edge and then at least ten blanks; the blanks
    // keep other lines that begin with a digit out.
    if (line.size() > 13 && std::isdigit(static_cast<unsigned char>(line[0])) != 0 && line.compare(3, 10, std::string(10, ' ')) == 0)
      zone_lines.push_back(line.substr(0, 20));
    if (line.size() > 27 && line.compare(6, 5, "SHIP-") == 0) detail_invoices.push_back(line.substr(6, 6));
  }
  // The zones lose their leading zeros and sort by number. The count is of shipments, not
  // packages: zone 2 shows 2 although its two shipments hold four packages.
  EXPECT_EQ(zone_lines, (std::vector<std::string>{"2                2  ", "8                1  ", "45               1  ",
                                                   "124              1  "}))
      << pages;
  // One detail line for each shipment, not for each of its two packages, in ascending order of
  // invoice.
  EXPECT_EQ(detail_invoices, (std::vector<std::string>{"SHIP-1", "SHIP-2", "SHIP-3", "SHIP-4", "SHIP-5"}));
  // Without COD or declared value neither listing prints, not even its head.
  EXPECT_EQ(pages.find("COD Detail Listing"), std::string::npos);
  EXPECT_EQ(pages.find("Declared Value Detail Listing"), std::string::npos);
  // A day without a hundredweight package is refused with 180 instead of printing an empty
  // manifest. Sequence 1 keeps this day apart from the first one.
  EXPECT_EQ(print("PKGROLL.2", write_day({package(1, 1, 2000, 500)}, {}, 1), 128, 0, &pages), 180);
}

}  // namespace
}  // namespace manifest_test
