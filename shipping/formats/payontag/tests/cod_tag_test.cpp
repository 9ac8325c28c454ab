// The COD tag through the document bench: packages of the host's transactions file by their 256
// MSN, the tag's items in order for the printers fed line by line and the others, and the
// requests it refuses.
#include <string>
#include <vector>

#include "ups_document_bench.h"

namespace ups_document_test {
namespace {

class CodTagBench : public PackageDocumentBench {
 protected:
  CodTagBench() : PackageDocumentBench("PAYONTAG") {}
};

// Cash only, its control number printed in full and starred out on the consignee's copy.
UpsPackageRecord cash_package() {
  UpsPackageRecord package = consignee_package(21);
  package.cod_amount = 12345;
  package.cod_type = 1;
  package.cod_alt = 1;
  UPS_SET(package.cod_num, "CT-7781");
  return package;
}

// Two payment types that do not fit the field together, no control number, one address line.
UpsPackageRecord checks_package() {
  UpsPackageRecord package = consignee_package(22);
  package.cod_amount = 250000;
  package.cod_type = 0x0A;
  UPS_SET(package.consignee.address2, "");
  return package;
}

// The package's own payment text stands for its payment types.
UpsPackageRecord own_text_package() {
  UpsPackageRecord package = consignee_package(23);
  package.cod_amount = 5;
  package.cod_type = 1;
  UPS_SET(package.cod_inst, "Certified funds only");
  return package;
}

// The tag after the printer's advance: the shipper, the amount twice, the control number, the
// payment and the date twice, the consignee.
const std::vector<std::string> kCashTag = {
    "<7>",
    "      A12B34",
    "<5>",
    "",
    "           Kestrel Outfitters",
    "           12 Harbor Road",
    "           Building C",
    "           Atlanta, GA",
    "                            30301     123.45          123.45  ",
    "",
    "           CT-7781              **************     CT-7781     ",
    "",
    "             Cash Only                8/21/04        8/21/04 ",
    "",
    "           Ruth Okonkwo                             X",
    "           Lakeside Tool Supply               ",
    "           100 Main St                             ************",
    "           Dock 4                                  ************",
    "           Chicago, IL  60601",
    "<1>",
};

// The tag, after the advance, of two payment types without a control number, with one address
// line and no cash mark.
const std::vector<std::string> kChecksTag = {
    "<7>",
    "      A12B34",
    "<5>",
    "",
    "           Kestrel Outfitters",
    "           12 Harbor Road",
    "           Building C",
    "           Atlanta, GA",
    "                            30301     2500.00         2500.00 ",
    "",
    "",
    "",
    "             Cashiers Check / Money   8/21/04        8/21/04 ",
    "",
    "           Ruth Okonkwo                             ",
    "           Lakeside Tool Supply               ",
    "           100 Main St                             ",
    "                                                   ",
    "           Chicago, IL  60601",
    "<1>",
};

TEST_F(CodTagBench, TheTagItemByItemForEachPrinter) {
  ASSERT_TRUE(start_with({{cash_package(), {}}, {checks_package(), {}}, {own_text_package(), {}}})) << log();
  struct Case {
    const char* printer;
    int msn;
    std::vector<std::string> items;
  };
  const std::vector<std::string> one_line = {"<1>"};
  const Case cases[] = {
      {"5", 21, joined({{"<2>", "<2>", "<2>", "<2>", "<2>", "<2>", "<2>", "<2>"}, kCashTag})},
      {"9", 21, joined({{"<2>", "<2>"}, kCashTag})},
      {"1", 21, joined({one_line, kCashTag})},
      {"4", 21, joined({one_line, kCashTag})},
      {"1", 22, joined({one_line, kChecksTag})},
  };
  for (const Case& c : cases) {
    const Reply reply = ask_one(package_request("PAYONTAG.1", c.printer, "1000", c.msn));
    ASSERT_EQ(code_of(reply), 0) << c.printer << " " << c.msn;
    EXPECT_EQ(printed(reply), items_of(c.items)) << c.printer << " " << c.msn;
  }

  const Reply own = ask_one(package_request("PAYONTAG.1", "1", "1000", 23));
  ASSERT_EQ(code_of(own), 0);
  const Reply items = printed(own);
  ASSERT_EQ(items.size(), 21u);
  EXPECT_EQ(items[9].second, "                            30301      0.05            0.05   ");
  EXPECT_EQ(items[13].second, "             Certified funds only     8/21/04        8/21/04 ");
  EXPECT_EQ(items[15].second, "           Ruth Okonkwo                             X");
}

TEST_F(CodTagBench, RefusedPackagesAndPrintersSendNothing) {
  UpsPackageRecord no_city = cash_package();
  no_city.msn = 31;
  UPS_SET(no_city.consignee.city, "");
  UpsPackageRecord blank_state = cash_package();
  blank_state.msn = 32;
  UPS_SET(blank_state.consignee.state, "  ");
  UpsPackageRecord no_street = cash_package();
  no_street.msn = 33;
  UPS_SET(no_street.consignee.address1, "");
  UpsPackageRecord no_cod = consignee_package(34);
  ASSERT_TRUE(start_with({{no_city, {}}, {blank_state, {}}, {no_street, {}}, {no_cod, {}}, {cash_package(), {}}}))
      << log();
  const Refusal refusals[] = {
      {"a consignee without a city", package_request("PAYONTAG.1", "1", "1000", 31), 34},
      {"a blank state", package_request("PAYONTAG.1", "1", "1000", 32), 34},
      {"no address line", package_request("PAYONTAG.1", "1", "1000", 33), 34},
      {"no COD amount", package_request("PAYONTAG.1", "1", "1000", 34), 180},
      {"a package not there", package_request("PAYONTAG.1", "1", "1000", 99), 35},
      {"no MSN", package_request("PAYONTAG.1", "1", "1000", 0), 3},
      {"another stock", package_request("PAYONTAG.1", "1", "1004", 21), 84},
      {"no stock", package_request("PAYONTAG.1", "1", "0", 21), 84},
      {"a label printer", package_request("PAYONTAG.1", "10001", "1000", 21), 85},
      {"no printer", package_request("PAYONTAG.1", "0", "1000", 21), 85},
  };
  expect_refused(refusals);
}

TEST_F(CodTagBench, TheShipperLookupsStatusPassesOn) {
  foundation::UpsShipperRecord idle = hazardous_shipper();
  idle.head.in_use = 0;
  ASSERT_TRUE(start_with({{cash_package(), {}}}, idle)) << log();
  const Reply reply = ask_one(package_request("PAYONTAG.1", "1", "1000", 21));
  EXPECT_EQ(code_of(reply), 183);  // the shipper is not in use
  EXPECT_TRUE(printed(reply).empty());
}

}  // namespace
}  // namespace ups_document_test
