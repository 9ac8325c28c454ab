// The hazardous materials shipping slip through the document bench: its items in order on each
// of the three slips for the printer fed line by line and the others, the shipper's number
// boxes, the shipping name in three lines, and the checks in their order.
#include <cstring>
#include <string>
#include <vector>

#include "ups_document_bench.h"

namespace ups_document_test {
namespace {

// Runs the PERILSLP format on a bench of stored packages and compares the status code and the
// printed items of each reply. Every test first starts the bench with its packages, and with its
// own shipper where that matters, then asks for slips by package number. In the expected items a
// text is a printed line, \"<1>\" a new form command and \"<2>\" a line feed command. The long
// name is chosen to fill all three name lines.
constexpr const char* kLongName =
    "Flammable liquids, n.o.s. (contains ethanol and isopropanol) technical grade solvent mixture for parts";

// The fixture gives the shared bench the name of the format under test; starting, asking and
// reading replies come from the base class.
class ShippingSlipBench : public PackageDocumentBench {
 protected:
  ShippingSlipBench() : PackageDocumentBench("PERILSLP") {}
};

// A shipper number long enough to fill both groups of boxes.
foundation::UpsShipperRecord boxed_shipper() {
  // Only the account differs from the usual hazardous shipper. Its ten characters reach the last
  // one the boxes read, the tenth.
  foundation::UpsShipperRecord shipper = hazardous_shipper();
  UPS_SET(shipper.account, "9876543210");
  return shipper;
}

// Only the name can vary, so the class, number, mass and label lines expected below hold for every
// package built with it.
ups::UpsHazardousItem solvent(const char* name = kLongName) {
  return hazardous_item("UN1993", name, "3", "II", "5 L", "Flammable liquid");
}

// Each piece is the longest run of whole words within 39 characters. The first has 35 and
// \"ethanol\" would make 43; the second has 34 and \"grade\" would make 40. The leading empty item
// is the blank line under the phone, the others follow each piece.
const std::vector<std::string> kLongNameLines = {
    "", "   Flammable liquids, n.o.s. (contains", "", "   ethanol and isopropanol) technical",
    "", "   grade solvent mixture for parts",     "",
};

TEST_F(ShippingSlipBench, EachSlipItemByItem) {
  ASSERT_TRUE(
      start_with({with_hazard(consignee_package(61), solvent()), with_hazard(consignee_package(62), solvent("Paint"))},
                 boxed_shipper()))
      << log();
  // No boxes and no packing group on this stock: the phone stands alone after its padding, and the
  // class line ends with the identification number.
  const std::vector<std::string> slip691 =
      joined({{"                       (404) 555-0199"},
              kLongNameLines,
              {"   3                              UN1993", "", "   5 L      Flammable liquid", "<1>"}});
  // The boxes appear without a hyphen, and the group \"II\" carries two trailing blanks because
  // its column is padded to four.
  const std::vector<std::string> slip1292 =
      joined({{"      6 5 4   2 1 0    (404) 555-0199"},
              kLongNameLines,
              {"   3                           UN1993   II  ", "", "   5 L     Flammable liquid", "<1>"}});
  // The four empty items in a row after the consignee are the gap before the row of X. They must
  // match the count passed to frame_add_blank.
  const std::vector<std::string> slip493 =
      joined({{"      6 5 4 - 2 1 0    (404) 555-0199"},
              kLongNameLines,
              {"   3                        UN1993    II  ", "", "   5 L        Flammable liquid", "",
               "   Lakeside Tool Supply  Chicago, IL", "", "", "", "", "                                 XXXXXXXXXXX",
               "<1>"}});
  // The runs of line feeds that printer 5 gets in place of the opening new form; the shorter one
  // belongs to stock 1007.
  const std::vector<std::string> seven(7, "<2>"), six(6, "<2>");
  struct Case {
    const char* printer;
    const char* stock;
    std::vector<std::string> items;
  };
  // Printer 5 is paired with each stock to check the feed counts. Printer 9 covers the same stocks
  // with a new form, and printer 2 shows that this start is not tied to one printer number.
  const Case cases[] = {
      {"5", "1001", joined({seven, slip691})},    {"5", "1006", joined({seven, slip1292})},
      {"5", "1007", joined({six, slip493})},      {"9", "1001", joined({{"<1>"}, slip691})},
      {"9", "1006", joined({{"<1>"}, slip1292})}, {"9", "1007", joined({{"<1>"}, slip493})},
      {"2", "1007", joined({{"<1>"}, slip493})},
  };
  for (const Case& c : cases) {
    const Reply reply = ask_one(package_request("PERILSLP.1", c.printer, c.stock, 61));
    ASSERT_EQ(code_of(reply), 0) << c.printer << "/" << c.stock;
    EXPECT_EQ(printed(reply), items_of(c.items)) << c.printer << "/" << c.stock;
  }
  // A short name takes the first of the three lines; the others are empty.
  const Reply paint = ask_one(package_request("PERILSLP.1", "1", "1006", 62));
  ASSERT_EQ(code_of(paint), 0);
  const Reply items = printed(paint);
  // The slice below ends at index 9, so a shorter reply must stop the test here before the
  // iterators run past its end.
  ASSERT_GE(items.size(), 9u);
  // Items 0 and 1 are the new form and the phone line. The seven from 2 on are the blank line and
  // three pairs of name line and blank; an unused name line still holds its three leading spaces.
  EXPECT_EQ(Reply(items.begin() + 2, items.begin() + 9), items_of({"", "   Paint", "", "   ", "", "   ", ""}));
}

TEST_F(ShippingSlipBench, AShortShipperNumberLeavesItsBoxesBlank) {
  // A12B34 has six characters: the fourth to sixth fill the first group with B 3 4, and the second
  // group starts beyond the end. The hyphen of stock 1007 is printed all the same.
  ASSERT_TRUE(start_with({with_hazard(consignee_package(61), solvent())})) << log();  // shipper A12B34
  const Reply reply = ask_one(package_request("PERILSLP.1", "1", "1007", 61));
  ASSERT_EQ(code_of(reply), 0);
  ASSERT_GE(printed(reply).size(), 2u);
  EXPECT_EQ(printed(reply)[1].second, "      B 3 4 -          (404) 555-0199");
}

// A shipper number cut short by its terminator leaves its boxes blank, whatever bytes the field
// holds after it.
TEST_F(ShippingSlipBench, TheShipperNumberEndsAtItsTerminator) {
  foundation::UpsShipperRecord shipper = hazardous_shipper();
  // A string copy would stop at the terminator; memcpy carries the bytes behind it too. X, Y and Z
  // then lie just where the second group is read, so they would show in the boxes if the
  // terminator were ignored.
  std::memcpy(shipper.account, "A12B34\0XYZW", sizeof shipper.account);
  ASSERT_TRUE(start_with({with_hazard(consignee_package(61), solvent())}, shipper)) << log();
  const Reply reply = ask_one(package_request("PERILSLP.1", "1", "1007", 61));
  ASSERT_EQ(code_of(reply), 0);
  ASSERT_GE(printed(reply).size(), 2u);
  EXPECT_EQ(printed(reply)[1].second, "      B 3 4 -          (404) 555-0199");
}

TEST_F(ShippingSlipBench, TheChecksInTheirOrder) {
  // The packing group and the mass stay filled in, as the slip has no check on them; the four
  // fields it does check are the parameters.
  auto item = [](const char* id, const char* name, const char* hazard_class, const char* labels) {
    return hazardous_item(id, name, hazard_class, "II", "5 L", labels);
  };
  UpsPackageRecord not_hazardous = consignee_package(70);
  UpsPackageRecord flag_only = consignee_package(71);
  // The flag is set with no item stored, so the package passes the flag test and is refused only
  // when its item is read.
  flag_only.haz = 1;
  // Packages 72 to 75 each have one blank field, 76 and 77 several, which shows the order of the
  // checks. Package 78 has a complete item, so its refusals come from the stock and the printer.
  // Number 79 is left out on purpose, for the request that finds nothing.
  ASSERT_TRUE(start_with({
      {not_hazardous, {}},
      {flag_only, {}},
      with_hazard(consignee_package(72), item("  ", "Paint", "3", "Flammable liquid")),
      with_hazard(consignee_package(73), item("UN1263", " ", "3", "Flammable liquid")),
      with_hazard(consignee_package(74), item("UN1263", "Paint", "", "Flammable liquid")),
      with_hazard(consignee_package(75), item("UN1263", "Paint", "3", "")),
      with_hazard(consignee_package(76), item("UN1263", "Paint", "", "")),
      with_hazard(consignee_package(77), item("", "", "", "")),
      with_hazard(consignee_package(78), item("UN1263", "Paint", "3", "Flammable liquid")),
  })) << log();
  // The last value of each entry is the expected status. Package 77 has every field blank and must
  // report the identification number, 176, as the first field checked.
  const Refusal refusals[] = {
      {"a package without hazardous materials", package_request("PERILSLP.1", "1", "1001", 70), 180},
      {"the flag without the item", package_request("PERILSLP.1", "1", "1001", 71), 160},
      {"a blank identification number", package_request("PERILSLP.1", "1", "1001", 72), 176},
      {"a blank shipping name", package_request("PERILSLP.1", "1", "1001", 73), 179},
      {"a blank class", package_request("PERILSLP.1", "1", "1001", 74), 177},
      {"blank label types", package_request("PERILSLP.1", "1", "1001", 75), 178},
      {"a blank class before blank labels", package_request("PERILSLP.1", "1", "1001", 76), 177},
      {"everything blank", package_request("PERILSLP.1", "1", "1001", 77), 176},
      {"a package not there", package_request("PERILSLP.1", "1", "1001", 79), 35},
      {"no MSN", package_request("PERILSLP.1", "1", "1001", 0), 3},
      {"the COD tag's stock", package_request("PERILSLP.1", "1", "1000", 78), 84},
      {"no printer", package_request("PERILSLP.1", "0", "1001", 78), 85},
  };
  expect_refused(refusals);
}

TEST_F(ShippingSlipBench, AShipperWithoutHazardousMaterialsGetsNoSlip) {
  foundation::UpsShipperRecord shipper = hazardous_shipper();
  // The package keeps its flag and a full item, so the shipper's cleared flag alone accounts for
  // the 160. The reply must also hold no printed items.
  shipper.hazardous = 0;
  ASSERT_TRUE(start_with({with_hazard(consignee_package(61), solvent())}, shipper)) << log();
  const Reply reply = ask_one(package_request("PERILSLP.1", "1", "1001", 61));
  EXPECT_EQ(code_of(reply), 160);
  EXPECT_TRUE(printed(reply).empty());
}

}  // namespace
}  // namespace ups_document_test
