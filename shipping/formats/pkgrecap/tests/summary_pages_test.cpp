// The summary manifest of fixture days through the document bench: the pickup record's check
// digit, a small day page by page, and the counting rules' edge cases.
#include <cctype>
#include <fstream>
#include <sstream>

#include "manifest_fixture.h"
#include "pkgrecap/summary_document.h"

namespace manifest_test {
namespace {

// Checks the manifest from two sides: the check digit by direct calls, and the rest by writing a
// fixture day, starting the bench, printing and reading the page text. The small day is compared
// whole with a golden file, while the other tests look for single lines built from the same column
// widths as the printing code. A change of layout therefore touches the golden file, the line
// helpers and the formats together. Where pages are expected, the result code is asserted before
// the text, so a failed print shows its log.
TEST(SummaryCheckDigit, TheRecordNumberTextModuloSeven) {
  struct Case {
    int32_t book, page;
    long digit;
  };
  // Worked out by hand from the text "%07ld%02ld".
  const Case cases[] = {
      {1234567, 89, 1},        // 123456789
      {0, 0, 0},               // 000000000
      {9999999, 99, 5},        // 999999999
      {1, 5, 0},               // 000000105
      {3, 14, 6},              // 000000314
      {12345678, 1, 5},        // 1234567801: a book of eight digits
      {2147483647, 99, 3},     // 214748364799: past 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(pkgrecap::summary_check_digit(c.book, c.page), c.digit) << c.book << " " << c.page;
}

// A file that cannot be opened gives an empty string, so the comparison with printed pages fails
// instead of passing unnoticed. Binary mode keeps the line ends as stored.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(PKGRECAP_TEST_DIR "/golden/") + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The line formats of the counts: "%-44.44s" and 22 blanks, the count in 10 and 6 blanks, the
// amount in 23; "FOR UPS USE" with the count left in 10 and the amounts in 13 and 23.
std::string left(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }
// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string right(const std::string& text, size_t width) { return std::string(width - text.size(), ' ') + text; }
std::string count_line(const std::string& name, const std::string& count, const std::string& amount) {
  return left(name, 44) + std::string(22, ' ') + right(count, 10) + std::string(6, ' ') + right(amount, 23);
}
std::string for_ups_use(const std::string& count, const std::string& services, const std::string& combined) {
  return left("FOR UPS USE", 44) + std::string(6, ' ') + left(count, 10) + std::string(6, ' ') + right(services, 13) +
         "   " + right(combined, 23);
}

// Written without the 8-byte head that read_pickup_record counts, so its offsets 12 and 16 are 4
// and 8 here.
std::vector<uint8_t> pickup_record(int32_t book, int32_t page) {
  std::vector<uint8_t> field(12, 0);  // sequence, book, page and two spare bytes
  std::memcpy(field.data() + 4, &book, 4);
  std::memcpy(field.data() + 8, &page, 4);
  return field;
}

class Summary : public ManifestBench {
 protected:
  // The result code goes out through the pointer, because the ASSERT macros cannot be used in a
  // function that returns a value; each test checks it for itself.
  std::string print_summary(const std::string& day, int* code) {
    std::string pages;
    *code = print("PKGRECAP.1", day, 105, 13, &pages);
    return pages;
  }
};

TEST_F(Summary, ASmallDayPageByPage) {
  UpsPackageRecord commercial = package(1, 1, 4000, 710);
  UpsPackageRecord home = package(2, 1, 2000, 845);
  home.consignee.flags = 1;
  home.cod_amount = 5000;
  home.cod_charge = 500;
  // The lowest whole amount above the limit; with the letter at exactly 1000 the two sides of the
  // comparison are covered.
  home.declared_value = 1001;
  home.declared_units = 10;
  home.declared_charge = 350;
  UpsPackageRecord letter = package(3, 2, 500, 1550);
  letter.pkg_type = kUpsPkgLetter;
  letter.declared_value = 1000;  // not above 1000 dollars
  std::snprintf(letter.ref, sizeof letter.ref, "PO 5521");
  UpsPackageRecord second_day = package(4, 4, 3000, 1200);
  second_day.satdel = 1;
  second_day.satdel_charge = 1000;
  second_day.dest_charge = 175;
  UpsPackageRecord collect = package(5, 1, 3000, 700);
  collect.paytype = 2;
  collect.total = 1300;
  collect.cod_amount = 9000;  // counted only as collect
  collect.cod_charge = 500;
  UpsPackageRecord third_party = package(6, 3, 3000, 1900);
  third_party.tpb = 1;
  third_party.total = 2000;
  UpsPackageRecord consignee = package(7, 1, 3000, 700);
  consignee.consignee_billing = 1;
  // Still added under consignee billing: with the 10 units of the second package the line shows 13
  // units and 3.50 + 1.05 = 4.55.
  consignee.declared_units = 3;
  consignee.declared_charge = 105;
  // Four packages reach service lines, 7.10 + 8.45 + 15.50 + 12.00 = 43.05. The accessorials come
  // to 5.00 + 4.55 + 10.00 + 1.75 = 21.30, so the combined amount is 64.35. Three billing options
  // add 13.00 + 20.00, which brings FOR UPS USE to 7 packages and 76.05. Tag 10 is the field that
  // read_pickup_record asks for.
  const std::string day =
      write_day({commercial, home, letter, second_day, collect, third_party, consignee}, {{10, pickup_record(1234567, 89)}});
  ASSERT_TRUE(start()) << log();
  int code = 0;
  const std::string pages = print_summary(day, &code);
  ASSERT_EQ(code, 0) << log();
  EXPECT_EQ(pages, golden("summary_small.txt"));
}

TEST_F(Summary, InternationalWaybillPackagesCountOnlyThere) {
  UpsPackageRecord express = package(1, 11, 2000, 4000);
  express.total = 4500;
  // Would produce a COD line if the waybill rule did not return first; the list of absent texts
  // below checks for it.
  express.cod_amount = 1000;
  UpsPackageRecord expedited = package(2, 12, 2000, 3000);
  expedited.total = 3300;
  const std::string day = write_day({express, expedited});
  foundation::UpsShipperRecord waybills = manifest_shipper();
  // The kWaybillShipper bit. Services 11 and 12 reach the waybill rule only with it set.
  waybills.options = 0x0002;
  ASSERT_TRUE(start(waybills)) << log();
  int code = 0;
  const std::string pages = print_summary(day, &code);
  ASSERT_EQ(code, 0) << log();
  // The line sums the totals, 45.00 + 33.00, and not the base charges of 40.00 and 30.00.
  EXPECT_TRUE(has_line(pages, count_line("INTERNATIONAL WAYBILL PACKAGES", "2", "78.00"))) << pages;
  EXPECT_TRUE(has_line(pages, count_line("TOTAL SERVICE CHARGES", "0", "0.00")));
  // With no accessorial line the combined total is the services' sum, here nothing.
  EXPECT_TRUE(has_line(pages, for_ups_use("0", "0.00", "0.00"))) << pages;
  // The name is set right in 42 columns, 35 blanks and 7 letters, followed by a blank and the
  // count in 9.
  EXPECT_TRUE(has_line(pages, "                                   WAYBILL         2"));
  EXPECT_TRUE(has_line(pages, "2 PACKAGES FOR PICKUP"));
  for (const char* absent : {"COD ", "TOTAL ACCESSORIAL", "ALTERNATE BILLING", "GROUND", "HIGH VALUE"})
    EXPECT_EQ(pages.find(absent), std::string::npos) << absent;
}

TEST_F(Summary, ForUpsUseWithoutAccessorialsCarriesTheServiceTotal) {
  const std::string day = write_day({package(1, 1, 2000, 700), package(2, 1, 2000, 650)});
  resources_.erase(121);  // the chart's date prints blank
  ASSERT_TRUE(start()) << log();
  int code = 0;
  const std::string pages = print_summary(day, &code);
  ASSERT_EQ(code, 0) << log();
  EXPECT_TRUE(has_line(pages, for_ups_use("2", "13.50", "13.50"))) << pages;
  EXPECT_EQ(pages.find("TOTAL SERVICE & ACCESSORIAL"), std::string::npos);
  // Rows that stay at zero must leave no line, even though they stand in the table.
  EXPECT_EQ(pages.find("CREDIT CARD"), std::string::npos);
  EXPECT_EQ(pages.find("VERBAL CONFIRMATION"), std::string::npos);
  bool blank_rate = false;
  // The label takes 13 columns and the blank date the other 22 of the 35-column side. The size
  // test makes sure that the line goes on past that side.
  for (const std::string& line : lines_of(pages)) blank_rate |= line.rfind("RATE UPDATED ", 0) == 0 && line.size() > 35 &&
                                                                 line.compare(13, 22, std::string(22, ' ')) == 0;
  EXPECT_TRUE(blank_rate) << pages;
}

TEST_F(Summary, HighValuePackagesPastAPageBreak) {
  std::vector<UpsPackageRecord> packages;
  for (int msn = 1; msn <= 60; ++msn) {
    UpsPackageRecord valued = package(msn, 1, 2000, 500);
    // Values run from 1501 to 1560, so all 60 packages are listed.
    valued.declared_value = 1500 + msn;
    packages.push_back(valued);
  }
  const std::string day = write_day(packages);
  ASSERT_TRUE(start()) << log();
  int code = 0;
  const std::string pages = print_summary(day, &code);
  ASSERT_EQ(code, 0) << log();
  EXPECT_TRUE(has_line(pages, "60 HIGH VALUE PACKAGES")) << pages;
  // Every page that lists them carries the section's head.
  EXPECT_EQ(count_of(pages, "DECLARED VALUE OVER $1000 SUMMARY"), count_of(pages, "=== page") - 1) << pages;
}

// A tracking number that fills its field has no terminator: the high-value line shows it and
// none of the bytes stored after it.
TEST_F(Summary, AHighValueTrackingNumberThatFillsItsFieldPrintsNoFurther) {
  UpsPackageRecord valued = package(1, 1, 2000, 500);
  valued.declared_value = 1500;
  std::memcpy(valued.tracknbr, "1Z999AA10123456784X", sizeof valued.tracknbr);
  std::memcpy(valued.reserved_487, "RRR", sizeof valued.reserved_487);
  const std::string day = write_day({valued});
  ASSERT_TRUE(start()) << log();
  int code = 0;
  const std::string pages = print_summary(day, &code);
  ASSERT_EQ(code, 0) << log();
  // The 19 characters are padded to 35, which is 16 blanks, and the format adds 7 more before the
  // next field: 23 in all. An R from the bytes behind the field would break that run.
  EXPECT_NE(pages.find("\n1Z999AA10123456784X" + std::string(23, ' ')), std::string::npos) << pages;
}

// The build opens the spool before it counts packages, so the test also checks that the refused
// print leaves nothing in the spool directory.
TEST_F(Summary, AnEmptyDayHasNothingToPrint) {
  const std::string day = write_day({});
  ASSERT_TRUE(start()) << log();
  int code = 0;
  print_summary(day, &code);
  EXPECT_EQ(code, 180);
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

}  // namespace
}  // namespace manifest_test
