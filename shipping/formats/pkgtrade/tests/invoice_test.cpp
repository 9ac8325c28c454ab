// The UPS commercial invoice through the document bench: its pages read back by the frame's page
// reader and held against lines written here from the invoice's formats, with the commodity
// values computed apart.
#include <cstdio>
#include <string>
#include <vector>

#include "shipment_bench.h"

namespace shipment_bench {
namespace {

// Builds the expected pages as lists of text lines and compares them, as JSON, with what the page
// reader makes of the bench's replies. packages() supplies the shipments for every test, each
// chosen for one layout rule. A page is put together in print order: head, then weight and
// commodity lines, then add_totals, which must come last because it counts the lines already
// there. Amounts are computed and formatted here without the invoice's own helpers, so an error in
// those shows up as a difference.
constexpr int32_t kShipment = 900;
constexpr int32_t kDomestic = 901;
constexpr int32_t kTwoPages = 910;
constexpr int32_t kJustFits = 911;
constexpr int32_t kLongPackage = 920;
constexpr int32_t kEightLeft = 930;
constexpr int32_t kSevenLeft = 931;
constexpr int kPageLines = 40;  // a printer of 48 lines

// The value of a commodity line in cents: the product in thousandths of a cent, rounded up.
int64_t value_apart(int64_t quantity, int64_t unit_value) {
  // 1500 x 1001 is 1501500, which gives 1501 and a remainder, so 1502. An exact product, zero
  // included, is left as it is. The rounding holds for values that are not negative.
  const int64_t thousandths = quantity * unit_value;
  return thousandths / 1000 + (thousandths % 1000 != 0 ? 1 : 0);
}

// The text may have at most 80 characters: size() is unsigned, and a longer text would wrap to a
// huge count of spaces.
std::string centred(const std::string& text) { return std::string((80 - text.size()) / 2, ' ') + text; }

// The result is compared as a string, so the comma and space between items must match the reader's
// output exactly.
std::string json_of(const std::vector<std::string>& lines) {
  std::string json = "[";
  for (size_t i = 0; i < lines.size(); ++i) json += (i ? ", \"" : "\"") + json_escaped(lines[i]) + "\"";
  return json + "]";
}

// Without the headings the head has 13 text lines, with them 17; the <cmd> entries take no line.
// The page arithmetic in the tests rests on these counts.
std::vector<std::string> head(bool headings) {
  std::string first = centred("Kestrel Outfitters");
  // The date has 13 characters and ends at column 74, so the centred company name, 49 characters
  // with its indent, is padded to 61.
  first.resize(74 - 13, ' ');
  std::vector<std::string> lines = {"<cmd 1>",
                                    "<cmd 5>",
                                    centred("COMMERCIAL INVOICE"),
                                    "",
                                    first + "Date: 8/21/04",
                                    centred("400 Canal Street"),
                                    centred("Chicago, IL  60606"),
                                    centred("United States"),
                                    "",
                                    "Consignee: Harrow Instruments Ltd",
                                    "           P. Okafor",
                                    "           12 Wharf Road",
                                    "           London",
                                    "           N1 7GR",
                                    "           United Kingdom",
                                    "<cmd 6>"};
  if (headings) {
    lines.push_back("");
    lines.push_back("                                                                        Unit    Total Harmonized      License Number &");
    lines.push_back("Units Country of Mfg       Complete Description of Goods               Value    Value Tariff Code     Expiration Date  ECCN");
    lines.push_back("----- -------------------- ---------------------------------------- -------- -------- --------------- ---------------- ----------");
  }
  return lines;
}

// Weight is in thousandths of a pound: 2500 prints as "    2.500", 9 characters wide.
std::string weight_line(long weight, const char* description, const char* dimensions = "") {
  char line[256];
  std::snprintf(line, sizeof line, "Weight:%5lu.%03lu lbs.      %-40.40s Dest Ctry: %-20.20s%s", weight / 1000,
                weight % 1000, description, "United Kingdom", dimensions);
  return line;
}

// Country and expiry date are fixed texts here, so this suits only lines made with the values that
// commodity() gives them. The total value starts at column 76, after 5 + 1 + 20 + 1 + 40 + 9
// characters, where the rounding test reads it.
std::string commodity_line(const CommodityLineData& c) {
  const int64_t value = value_apart(c.quantity, c.unit_value);
  char line[256];
  std::snprintf(line, sizeof line, "%5ld %-20.20s %-40.40s%6ld.%02ld%6ld.%02ld %-15.15s %-7.7s %-8.8s %-10.10s",
                static_cast<long>((c.quantity + 999) / 1000), "Germany", c.description,
                static_cast<long>(c.unit_value / 100), static_cast<long>(c.unit_value % 100),
                static_cast<long>(value / 100), static_cast<long>(value % 100), c.harmonized_code, c.license,
                "8/21/04", c.eccn);
  return line;
}

// Blank lines up to the last 7 of the page, then the totals and the signature.
void add_totals(std::vector<std::string>& page, int16_t packages, long weight, int64_t goods, int64_t shipping) {
  // Print commands are left out of the count because they take no line on the page. A page with 24
  // text lines gets 33 - 24 = 9 blank ones; one that already has 33 or more gets none.
  int lines = 0;
  for (const std::string& line : page)
    if (line.rfind("<cmd", 0) != 0) ++lines;
  for (; lines < kPageLines - 7; ++lines) page.push_back("");
  char text[3][160];
  std::snprintf(text[0], sizeof text[0], "Total  Total               All Currency in USD               Total Value: %8ld.%02ld",
                static_cast<long>(goods / 100), static_cast<long>(goods % 100));
  std::snprintf(text[1], sizeof text[1], "Units  Weight                                           Shipping Charges: %8ld.%02ld",
                static_cast<long>(shipping / 100), static_cast<long>(shipping % 100));
  std::snprintf(text[2], sizeof text[2], "%5hd%7lu.%03lu lbs.                                              Total: %8ld.%02ld",
                packages, weight / 1000, weight % 1000, static_cast<long>((goods + shipping) / 100),
                static_cast<long>((goods + shipping) % 100));
  page.insert(page.end(), {text[0], text[1], text[2], "", "", "<cmd 5>", "___________________________________________________",
                           "Signature"});
}

// At a quantity of 1000 the value equals the unit value, 100 cents times n, so each line differs
// from the others and a lost or repeated one would show.
std::vector<CommodityLineData> numbered_lines(int count) {
  std::vector<CommodityLineData> lines;
  for (int n = 1; n <= count; ++n) {
    char description[32];
    std::snprintf(description, sizeof description, "Valve part %d", n);
    lines.push_back(commodity(1000, 100 * n, description, "8481.90"));
  }
  return lines;
}

// A 1 lb package, one of count in its shipment, of as many lines of numbered valve parts.
Package valve_parts(int32_t msn, int32_t bundle, int16_t count, int lines) {
  // No charge is set on these packages, and the tests using them expect shipping charges of 0.
  Package package{london_package(msn, bundle, count, 1000)};
  package.details.push_back(export_detail(0, "Valve parts", ""));
  package.lines = numbered_lines(lines);
  return package;
}

// The two packages of different goods; the first one's lines are the rounding cases.
const std::vector<CommodityLineData> kRoundingLines = {
    commodity(1500, 1001, "Pressure gauge", "9026.20.4000"), commodity(1000, 1, "Gasket", "4016.93"),
    commodity(1, 1, "Washer", "7318.22"), commodity(0, 500, "Sample, no charge", "9026.90")};

std::vector<Package> packages() {
  // Only the first package has dimensions, so the second shows that the weight line ends without
  // them. The differing weights and charges make a sum that misses one package visible.
  Package first{london_package(51, kShipment, 2, 2500)};
  first.record.total = 4520;
  first.record.length = 10;
  first.record.width = 8;
  first.record.height = 6;
  first.details.push_back(export_detail(0, "Replacement gauges", ""));
  first.lines = kRoundingLines;
  Package second{london_package(52, kShipment, 2, 1250)};
  second.record.total = 3010;
  second.details.push_back(export_detail(0, "Spare valve assemblies", ""));
  second.lines.push_back(commodity(2000, 625, "Valve assembly", "8481.80"));

  // Service 1 is a domestic one, which turns this shipment into the 180 case of the refusals.
  Package domestic{london_package(61, kDomestic, 1, 1000)};
  domestic.record.service = 1;

  // After the first package's head and 21 lines, 2 lines remain: a package of 2 lines does not
  // fit them, one of 1 does.
  const Package many = valve_parts(71, kTwoPages, 2, 20), few = valve_parts(72, kTwoPages, 2, 2);
  const Package again = valve_parts(73, kJustFits, 2, 20), one = valve_parts(74, kJustFits, 2, 1);

  // The head's 17 lines, the weight line and 30 commodity lines make 48, more than the 40 of a
  // page.
  const Package long_package = valve_parts(81, kLongPackage, 1, 30);
  // A head of 17 lines, then 15 or 16 lines of one package: 8 or 7 of the page's 40 remain.
  const Package eight = valve_parts(91, kEightLeft, 1, 14), seven = valve_parts(92, kSevenLeft, 1, 15);
  return {first, second, domestic, many, few, again, one, long_package, eight, seven};
}

class InvoiceBench : public ShipmentBench {
 protected:
  void SetUp() override {
    ShipmentBench::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    start({"PKGTRADE"}, packages());
  }

  // PRINT on a printer of 48 lines and MOREs on one connection: the pages the reader makes of
  // the batches up to the document's end.
  std::string print_pages(int32_t bundle, int* code) {
    std::vector<Request> requests{printer_request("PKGTRADE.1", bundle, "1", "7", "48", "80", "129")};
    // Eight MOREs are more than these documents need: the longest has two pages and the closing
    // command. The surplus replies are dropped below.
    requests.insert(requests.end(), 8, Request{{kMore, ""}});
    std::vector<Reply> all = ask(requests);
    *code = all.empty() ? -1 : code_of(all.front());
    // A refused print has no pages, so the reader is not run and the caller checks the code.
    if (*code != 0) return "";
    size_t kept = 0;
    while (kept < all.size() && value_of(all[kept], kMore) == "True") ++kept;
    // The batch that ends the document does not say True but still belongs to it. MORE values of
    // True, True, False keep 3 batches, and whatever follows is cut off.
    if (kept < all.size()) ++kept;
    all.resize(kept);
    save_batches(saved("pages.json"), all);
    std::string pages;
    EXPECT_EQ(check("page_reader.py", {"--width", "129", "--commands", "1,5,6", saved("pages.json")}, &pages), 0)
        << pages;
    return pages;
  }
};

TEST_F(InvoiceBench, TwoPackagesOfDifferentGoodsWithTheTotalsOnTheLastSevenLines) {
  int code = -1;
  const std::string pages = print_pages(kShipment, &code);
  ASSERT_EQ(code, 0);
  std::vector<std::string> page = head(true);
  page.push_back(weight_line(2500, "Replacement gauges", "   Dimensions 10 x 8 x 6"));
  int64_t goods = 0;
  // The four lines come to 1502 + 1 + 1 + 0 = 1504 cents, and the second package's 2000 x 625 adds
  // 1250. With 7530 of shipping charges the page ends in a total of 102.84.
  for (const CommodityLineData& line : kRoundingLines) {
    page.push_back(commodity_line(line));
    goods += value_apart(line.quantity, line.unit_value);
  }
  page.push_back(weight_line(1250, "Spare valve assemblies"));
  page.push_back(commodity_line(commodity(2000, 625, "Valve assembly", "8481.80")));
  goods += value_apart(2000, 625);
  add_totals(page, 2, 3750, goods, 4520 + 3010);
  // The last list is the new page command that follows the signature.
  EXPECT_EQ(pages, "[" + json_of(page) + ", [\"<cmd 1>\"]]");
}

TEST_F(InvoiceBench, CommodityValuesRoundUpToTheCentAndUnitsToWholeOnes) {
  // quantity (thousandths) x unit value (cents): the value in cents and the whole units shown.
  struct Case {
    int32_t quantity, unit_value;
    int64_t cents;
    const char* units;
  };
  // Each pair must also occur in kRoundingLines. A pair without a match would test value_apart
  // alone and leave the printed page unchecked.
  const Case cases[] = {{1500, 1001, 1502, "    2"}, {1000, 1, 1, "    1"}, {1, 1, 1, "    1"}, {0, 500, 0, "    0"}};
  int code = -1;
  const std::string pages = print_pages(kShipment, &code);
  ASSERT_EQ(code, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(value_apart(c.quantity, c.unit_value), c.cents);
    for (const CommodityLineData& line : kRoundingLines) {
      if (line.quantity != c.quantity || line.unit_value != c.unit_value) continue;
      const std::string printed = commodity_line(line);
      EXPECT_EQ(printed.substr(0, 5), c.units);
      char value[32];
      std::snprintf(value, sizeof value, "%6ld.%02ld", static_cast<long>(c.cents / 100), static_cast<long>(c.cents % 100));
      EXPECT_EQ(printed.substr(76, 9), value);
      // The line is escaped in the same way as the JSON it is looked up in.
      EXPECT_NE(pages.find(json_escaped(printed)), std::string::npos) << printed;
    }
  }
}

TEST_F(InvoiceBench, APackageThatDoesNotFitTheRestOfThePageStartsANewOne) {
  struct Case {
    int32_t bundle;
    int second_lines;
    bool new_page;
  };
  // The first package leaves 40 - 17 - 21 = 2 lines. The second needs a weight line and its
  // commodity lines: 3 for kTwoPages, which starts a new page, and 2 for kJustFits, which fills
  // the page to its last line.
  for (const Case& c : {Case{kTwoPages, 2, true}, Case{kJustFits, 1, false}}) {
    int code = -1;
    const std::string pages = print_pages(c.bundle, &code);
    ASSERT_EQ(code, 0);
    std::vector<std::string> first = head(true);
    first.push_back(weight_line(1000, "Valve parts"));
    int64_t goods = 0;
    for (const CommodityLineData& line : numbered_lines(20)) {
      first.push_back(commodity_line(line));
      goods += value_apart(line.quantity, line.unit_value);
    }
    // Either a fresh page with its own head, or the first page carried on.
    std::vector<std::string> second = c.new_page ? head(true) : first;
    second.push_back(weight_line(1000, "Valve parts"));
    for (const CommodityLineData& line : numbered_lines(c.second_lines)) {
      second.push_back(commodity_line(line));
      goods += value_apart(line.quantity, line.unit_value);
    }
    // The totals: on the page when 8 lines remain, else on a page of their own.
    std::vector<std::vector<std::string>> expected;
    if (c.new_page) {
      add_totals(second, 2, 2000, goods, 0);
      expected = {first, second};
    } else {
      // No line is left after the second package, so the totals get a page whose head has no
      // column headings.
      std::vector<std::string> totals = head(false);
      add_totals(totals, 2, 2000, goods, 0);
      expected = {second, totals};
    }
    EXPECT_EQ(pages, "[" + json_of(expected[0]) + ", " + json_of(expected[1]) + ", [\"<cmd 1>\"]]") << c.bundle;
  }
}

// The head appears once and all 30 lines stay in one list, because a new page is begun between
// packages and not within one. Nothing is left for the totals, which move to a second page.
TEST_F(InvoiceBench, APackageLongerThanAPageRunsOnAndTheTotalsTakeAPageOfTheirOwn) {
  int code = -1;
  const std::string pages = print_pages(kLongPackage, &code);
  ASSERT_EQ(code, 0);
  std::vector<std::string> first = head(true);
  first.push_back(weight_line(1000, "Valve parts"));
  int64_t goods = 0;
  for (const CommodityLineData& line : numbered_lines(30)) {
    first.push_back(commodity_line(line));
    goods += value_apart(line.quantity, line.unit_value);
  }
  std::vector<std::string> totals = head(false);
  add_totals(totals, 1, 1000, goods, 0);
  EXPECT_EQ(pages, "[" + json_of(first) + ", " + json_of(totals) + ", [\"<cmd 1>\"]]");
}

TEST_F(InvoiceBench, TheTotalsStayOnAPageWhileEightLinesRemain) {
  // The head, the weight line and 14 commodity lines make 32 of 40 lines, so 8 remain and the
  // totals follow after one blank line. With 15 lines just 7 remain, and the totals move to the
  // next page.
  for (const auto& [bundle, lines] : {std::pair{kEightLeft, 14}, std::pair{kSevenLeft, 15}}) {
    int code = -1;
    const std::string pages = print_pages(bundle, &code);
    ASSERT_EQ(code, 0);
    std::vector<std::string> page = head(true);
    page.push_back(weight_line(1000, "Valve parts"));
    int64_t goods = 0;
    for (const CommodityLineData& line : numbered_lines(lines)) {
      page.push_back(commodity_line(line));
      goods += value_apart(line.quantity, line.unit_value);
    }
    std::string expected;
    if (bundle == kEightLeft) {
      add_totals(page, 1, 1000, goods, 0);
      // The outer bracket stays open in both branches; the comparison below adds the closing page
      // and the bracket.
      expected = "[" + json_of(page);
    } else {
      std::vector<std::string> totals = head(false);
      add_totals(totals, 1, 1000, goods, 0);
      expected = "[" + json_of(page) + ", " + json_of(totals);
    }
    EXPECT_EQ(pages, expected + ", [\"<cmd 1>\"]]") << bundle;
  }
}

TEST_F(InvoiceBench, RefusedPrintersAndShipments) {
  struct Case {
    Request request;
    int code;
  };
  // The limits are 48 lines, 80 columns in normal print and 129 in compressed, and each is missed
  // by one. The row with printer 10001 also has stock 0 and 47 lines, which shows that an
  // unsupported printer is reported ahead of both.
  const Case cases[] = {
      {printer_request("PKGTRADE.1", kShipment, "1", "7", "47", "80", "129"), 84},
      {printer_request("PKGTRADE.1", kShipment, "1", "0", "48", "80", "129"), 84},
      {printer_request("PKGTRADE.1", kShipment, "1", "7", "48", "79", "129"), 123},
      {printer_request("PKGTRADE.1", kShipment, "1", "7", "48", "80", "128"), 123},
      {printer_request("PKGTRADE.1", kShipment, "0", "7", "48", "80", "129"), 85},
      {printer_request("PKGTRADE.1", kShipment, "10001", "0", "47", "80", "129"), 85},
      {printer_request("PKGTRADE.1", 0, "1", "7", "48", "80", "129"), 3},
      {printer_request("PKGTRADE.1", 999, "1", "7", "48", "80", "129"), 35},
      {printer_request("PKGTRADE.1", kDomestic, "1", "7", "48", "80", "129"), 180},
  };
  for (const Case& c : cases) EXPECT_EQ(code_of(ask_one(c.request)), c.code) << c.code;
  EXPECT_TRUE(values_of(ask_one({{kEnum, ""}, {kStock, ""}}), kId).empty()) << "no stocks of its own";
  // The last three cases are refused after build_invoice has opened its spool job, so this also
  // checks that nothing of those jobs remains.
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

TEST_F(InvoiceBench, ShippersWithoutInvoicesOrAtAll) {
  // The invoice asks nothing of the waybill option; a shipper out of use fails the lookup.
  std::vector<RefusedShipper> cases = refused_shippers();
  // The first of the shared cases is expected to print here, while the others keep their codes.
  cases[0].code = 0;
  for (const RefusedShipper& r : cases) {
    restart(r.shipper);
    // restart can fail fatally inside itself, which would not end this loop on its own.
    if (HasFatalFailure()) return;
    int code = -1;
    print_pages(kShipment, &code);
    EXPECT_EQ(code, r.code);
  }
}

}  // namespace
}  // namespace shipment_bench
