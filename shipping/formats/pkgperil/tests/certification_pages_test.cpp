// The certification of fixture days through the document bench, as the rate server drives it:
// its pages read back by the independent page readers, a small day against pages written out by
// hand, a day that runs on to further pages, the days and requests it refuses; and the
// descriptions and stocks of the five modules of the hazardous-materials papers and tags.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ups_document_bench.h"

namespace ups_document_test {
namespace {

using manifest_test::lines_of;

// Long enough to need all three name lines: the first 45 columns end after "ethanol" at 43
// characters, the second after "solvent" at 40, and the rest goes on line C.
constexpr const char* kLongName =
    "Flammable liquids, n.o.s. (contains ethanol and isopropanol) technical grade solvent mixture for parts";

// Read in binary, so the comparison covers line ends too. A file that cannot be opened gives an
// empty text, which makes the comparison with printed pages fail rather than pass.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(UPS_DOCUMENT_TEST_DIR "/golden/") + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Drives the module through the server: SetUp adds it to the bench's modules, a test writes its
// days and starts the bench, and print_certification then prints a day and has the page readers
// check it. The modules have to be added before the start.
class CertificationBench : public UpsDocumentBench {
 protected:
  void SetUp() override {
    UpsDocumentBench::SetUp();
    if (HasFatalFailure()) return;
    add_modules({"PKGPERIL"});
  }

  // The host's transactions file stays without packages, because the certification takes its
  // packages from the closed day named in the request.
  bool start_bench_with(const foundation::UpsShipperRecord& shipper = hazardous_shipper()) {
    return start_with({}, shipper);
  }

  // The order of the items matters to the tests: the refusal test changes the printer at index 2
  // and the stock at index 3, and removes the day as the last item. The four print commands are
  // told apart by their position, the first being the page length and the fourth the compressed
  // columns.
  static Request certification_request(const std::string& day, const std::string& page_length = "66",
                                       const std::string& compressed = "133") {
    return {{kPrint, ""},     {kFormat, "PKGPERIL.1"}, {kPrinter, "1"},         {kStock, "7"}, {kPrintCmd, page_length},
            {kPrintCmd, "0"}, {kPrintCmd, "80"},       {kPrintCmd, compressed}, {kId, day}};
  }

  // PRINT and MOREs on one connection: the status of PRINT and, on 0, the pages as text after
  // the page readers checked them (133 columns without margin, print commands 1 and 6, no page
  // longer than the printer's).
  int print_certification(const std::string& day, int page_length, std::string* pages) {
    std::vector<Request> requests{certification_request(day, std::to_string(page_length))};
    // The number of batches is not known beforehand, so 40 MOREs go along with the PRINT. That
    // limits a document to 41 batches; a test with a longer one needs more.
    requests.insert(requests.end(), 40, Request{{manifest_test::kMore, ""}});
    std::vector<Reply> replies = ask(requests);
    if (replies.empty()) return -1;
    // A refused PRINT hands its code back at once and leaves the pages text untouched; -1 stands
    // for no reply at all.
    if (const int code = code_of(replies.front()); code != 0) return code;
    std::vector<Reply> batches;
    for (const Reply& reply : replies) {
      // Stored before the MORE test, so the last batch, the one without "True", is kept. The
      // replies to the MOREs after it are ignored.
      batches.push_back(reply);
      if (bench_test::value_of(reply, manifest_test::kMore) != "True") break;
    }
    save_batches(batches, "batches.json");
    std::string read;
    EXPECT_EQ(
        check("page_reader.py", {"--width", "133", "--margin", "0", "--commands", "1,6", saved("batches.json")}, &read),
        0)
        << read;
    std::ofstream(saved("pages.json"), std::ios::binary) << read;
    std::vector<std::string> arguments{"python3", PKGROLL_TEST_DIR "/page_lines.py", "--lines",
                                       std::to_string(page_length), saved("pages.json")};
    // The second reader turns the checked pages into text, with a "=== page" line before each
    // page, and gets the page length to check against.
    EXPECT_EQ(bench_test::run(arguments, pages), 0) << *pages;
    return 0;
  }
};

// The text lines of each page.
std::vector<int> page_sizes(const std::string& pages) {
  std::vector<int> sizes;
  // A "=== page" line opens a new count, "<cmd" lines are left out, and lines ahead of the first
  // page are ignored. A page with no text therefore counts as 0 instead of vanishing.
  for (const std::string& line : lines_of(pages)) {
    if (line.rfind("=== page", 0) == 0)
      sizes.push_back(0);
    else if (line.rfind("<cmd ", 0) != 0 && !sizes.empty())
      ++sizes.back();
  }
  return sizes;
}

// The day mixes the cases a walk over the packages must tell apart. Packages 1, 3 and 6 have both
// the hazardous flag and an item; package 2 has neither, 4 has the flag without an item and 5 an
// item without the flag. The refusal test shows that a day of just the last three kinds counts as
// one without hazardous packages.
TEST_F(CertificationBench, ASmallDayPageByPage) {
  UpsPackageRecord paint = consignee_package(3, 4);
  UPS_SET(paint.consignee.company, "Harbor Paint Works");
  // Longer than the receiver column's share for the city, so the page has to show it cut, as in
  // "North Chicago H, IL".
  UPS_SET(paint.consignee.city, "North Chicago Heights");
  UpsPackageRecord flag_only = consignee_package(4, 2);
  // The flag is set by hand because with_hazard would add an item as well.
  flag_only.haz = 1;
  const std::string day = write_packages_day({
      with_hazard(consignee_package(1, 1), hazardous_item(" UN 1993", kLongName, "3", "II", "5 L", "Flammable liquid")),
      {consignee_package(2, 2), {}},
      with_hazard(paint,
                  hazardous_item("UN1263", "Paint", "3 Flammable liquid", "III", "1 L", "Flammable liquid, Corrosive")),
      {flag_only, {}},
      {consignee_package(5, 1), hazardous_item("UN1263", "Paint", "3", "II", "1 L", "Flammable liquid")},
      with_hazard(consignee_package(6, 24),
                  hazardous_item("NA 1993", "Combustible liquid", "3", "III", "20 L", "None")),
  });
  ASSERT_TRUE(start_bench_with()) << log();
  std::string pages;
  ASSERT_EQ(print_certification(day, 66, &pages), 0) << log();
  EXPECT_EQ(pages, golden("certification_small.txt"));
}

// Ten packages at three a page fill three pages and leave one package, with the certification
// text, for the fourth.
TEST_F(CertificationBench, ADayRunsOnToNewPagesWithTheHeadOnEach) {
  // 30 lines a page leave 16 to the report: the head's 8 and two packages do not fill it, so a
  // third package's lines still go on it and the fourth starts the next page.
  std::vector<FixturePackage> packages;
  for (int msn = 1; msn <= 10; ++msn)
    packages.push_back(
        with_hazard(consignee_package(msn), hazardous_item("UN1263", "Paint", "3", "II", "1 L", "Flammable liquid")));
  const std::string day = write_packages_day(packages);
  ASSERT_TRUE(start_bench_with()) << log();
  std::string pages;
  ASSERT_EQ(print_certification(day, 30, &pages), 0) << log();
  // A package takes three lines, so after two the page stands at 8 + 6 = 14 of 16 and takes a
  // third, which brings it to 17. The fourth page has 8 + 3 for its one package and 6 closing
  // lines, again 17. The final 0 is a page marker with no text after it.
  EXPECT_EQ(page_sizes(pages), (std::vector<int>{17, 17, 17, 17, 0}));
  for (int page = 1; page <= 4; ++page) EXPECT_NE(pages.find("Page " + std::to_string(page) + "\n"), std::string::npos);
  EXPECT_EQ(manifest_test::count_of(pages, "SHIPPER'S CERTIFICATION FOR HAZARDOUS MATERIALS"), 4u);
  // The head repeats on the four pages, but the certification text comes once, after the last
  // package.
  EXPECT_EQ(manifest_test::count_of(pages, "  CERTIFICATION:  This is to certify"), 1u);
}

// Each refused request differs from a good one in one respect, so its code can be put down to
// that. The day named listed is the good one: it is refused under another directory or on a
// narrower printer and is printed at the end.
TEST_F(CertificationBench, DaysAndRequestsItRefuses) {
  UpsPackageRecord flag_only = consignee_package(2);
  flag_only.haz = 1;
  // One package with neither flag nor item, one with the flag alone and one with the item alone.
  // The expected 180 shows that flag and item are both needed for a package to count.
  const std::string ordinary =
      write_packages_day({{consignee_package(1), {}},
                          {flag_only, {}},
                          {consignee_package(3), hazardous_item("UN1263", "Paint", "3", "II", "1 L", "Flammable")}},
                         0);
  // The sequence numbers 0 to 3 keep the names of the four days apart.
  const std::string empty = write_packages_day({}, 1);
  const std::string listed = write_packages_day(
      {with_hazard(consignee_package(1), hazardous_item("UN1263", "Paint", "3", "II", "1 L", "Flammable"))}, 2);
  // Carrier 9 instead of the 2 that write_packages_day passes; such a day is refused with 3 when
  // asked for and left out of the list.
  const std::string dhl_day = write_closed_day(9, bench_test::kShipper, 3, {});
  char transactions[32];
  // Asserted, since the buffer is filled by this call and would otherwise be read without a name
  // in it.
  ASSERT_GT(trn_file_name(transactions, sizeof transactions, kTrnTransactionsFile, "", 2, 0, 0, 0), 0);
  ASSERT_TRUE(start_bench_with()) << log();
  struct Refusal {
    const char* what;
    Request request;
    int code;
  };
  Request without_day = certification_request("");
  // Removes the day item itself, so the request has no day at all rather than an empty one.
  without_day.pop_back();
  const Refusal refusals[] = {
      {"a day without hazardous packages", certification_request(ordinary), 180},
      {"an empty day", certification_request(empty), 180},
      {"no day", without_day, 3},
      {"the transactions file", certification_request(transactions), 3},
      {"a DHL day", certification_request(dhl_day), 3},
      {"a day in another directory", certification_request("../" + listed), 3},
      {"a printer 5 columns short", certification_request(listed, "66", "132"), 123},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(code_of(ask_one(r.request)), r.code) << r.what;

  Request no_stock = certification_request(listed);
  no_stock[3].second = "0";
  EXPECT_EQ(code_of(ask_one(no_stock)), 84);
  // Copied from the request with stock 0, so both items are wrong. A stock check made first would
  // answer 84; the 85 proves the order.
  Request no_printer = no_stock;
  no_printer[2].second = "0";
  EXPECT_EQ(code_of(ask_one(no_printer)), 85) << "the printer is checked before the stock";

  std::string pages;
  // Shows that the day refused above under another path and on a narrower printer prints when the
  // request is in order.
  EXPECT_EQ(print_certification(listed, 66, &pages), 0);
  // LIST PRINT: the shipper's closed UPS days, the DHL one left out.
  const Reply days = ask_one({{manifest_test::kList, ""},
                              {kPrint, ""},
                              {kFormat, "PKGPERIL.1"},
                              {manifest_test::kShipperToken, std::to_string(bench_test::kShipper)}});
  ASSERT_EQ(code_of(days), 0);
  std::vector<std::string> ids = bench_test::values_of(days, kId);
  // Both sides are sorted because the order of the list is not under test. The empty day and the
  // day without hazardous packages are expected too: the list does not look at what a day
  // contains.
  std::sort(ids.begin(), ids.end());
  std::vector<std::string> expected{ordinary, empty, listed};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
}

// Checks the tables the modules hand to the server, not their pages: descriptions, stocks, the
// linked exports in the log and the list of days.
TEST_F(CertificationBench, TheFiveModulesDescribeTheirDocumentsAndStocks) {
  add_modules({"PERILSLP", "PAYONTAG", "RECEIPTQ", "RCVRBILL"});
  ASSERT_TRUE(start_bench_with()) << log();
  std::vector<Reply> replies = ask({{{kEnum, ""}, {kDocumentToken, ""}}, {{kEnum, ""}, {kStock, ""}}});
  ASSERT_EQ(replies.size(), 2u);
  std::vector<std::string> described;
  // The reply is flat: the nth occurrence of each token belongs to the nth document, so the number
  // of ids gives the number of documents. The stocks below are read the same way.
  for (size_t n = 0; n < bench_test::values_of(replies[0], kId).size(); ++n) {
    const int i = static_cast<int>(n);
    described.push_back(bench_test::value_of(replies[0], kName, i) + "|" + bench_test::value_of(replies[0], kId, i) +
                        "|" + bench_test::value_of(replies[0], 229, i) + "|" +
                        bench_test::value_of(replies[0], 165, i));
  }
  std::sort(described.begin(), described.end());
  // Nine entries rather than five, because the bench brings four manifest modules of its own.
  // Sorting makes the order in which modules load irrelevant, but compares as text, so "12" and
  // "5" do not sort as numbers.
  EXPECT_EQ(described, (std::vector<std::string>{
                           "UPS COD Tag|5|1|PAYONTAG",
                           "UPS Consignee Billing Label|12|1|RCVRBILL",
                           "UPS Delivery Confirmation Request|10|1|RECEIPTQ",
                           "UPS GroundSaver Manifest|3|2|PKGROLGS",
                           "UPS Hazardous Materials Shipping Slip|7|1|PERILSLP",
                           "UPS Hundredweight Manifest|2|2|PKGROLCW",
                           "UPS Manifest|1|2|PKGROLL",
                           "UPS Shipper's Certification for Hazardous Materials|13|2|PKGPERIL",
                           "UPS Summary Manifest|18|2|PKGRECAP",
                       }));
  std::vector<std::string> stocks;
  for (size_t n = 0; n < bench_test::values_of(replies[1], kId).size(); ++n) {
    const int i = static_cast<int>(n);
    stocks.push_back(bench_test::value_of(replies[1], kId, i) + "|" + bench_test::value_of(replies[1], kName, i) + "|" +
                     bench_test::value_of(replies[1], 177, i) + "|" + bench_test::value_of(replies[1], 53, i) + "|" +
                     bench_test::value_of(replies[1], 89, i));
  }
  std::sort(stocks.begin(), stocks.end());
  // The shipping slip has three stocks and the tag, the request and the label one each. The
  // certification adds none, as its stock table is empty although it accepts stock 7 when
  // printing.
  EXPECT_EQ(stocks, (std::vector<std::string>{
                        "1000|UPS COD Tag|UPS COD Tag|3.500|6.500",
                        "1001|UPS Haz Mat Shipping Slip (6/91)|UPS Haz 6/91|3.000|5.500",
                        "1004|UPS Delivery Confirmation Request|UPS DCR|5.500|4.000",
                        "1005|UPS Consignee Billing Label|UPS ConsBill Lab|3.500|4.000",
                        "1006|UPS Haz Mat Shipping Slip (12/92)|UPS Haz 12/92|3.000|5.500",
                        "1007|UPS Haz Mat Shipping Slip (4/93)|UPS Haz 4/93|4.250|5.500",
                    }));
  // Each module's one export, linked by its ordinal, with its version stamp.
  for (const char* linked :
       {"PKGPERIL.FMT  Version 3.1.93     #1 - UPS Shipper's Certification for Hazardous Materials - Standard",
        "PERILSLP.FMT  Version 3.1.93     #1 - UPS Hazardous Materials Shipping Slip - Standard",
        "PAYONTAG.FMT  Version 3.1.93     #1 - UPS COD Tag - Standard",
        "RECEIPTQ.FMT  Version 3.1.93     #1 - UPS Delivery Confirmation Request - Standard",
        "RCVRBILL.FMT  Version 3.1.93     #1 - UPS Consignee Billing Label - Standard"})
    EXPECT_NE(log().find(linked), std::string::npos) << linked << "\n" << log();
  // The package documents list no days.
  write_packages_day({}, 0);
  // A closed UPS day has just been written, so an empty list comes from the format and not from a
  // lack of days. The status is still 0: having no days to offer is not an error.
  for (const char* format : {"PERILSLP.1", "PAYONTAG.1", "RECEIPTQ.1", "RCVRBILL.1"}) {
    const Reply days = ask_one({{manifest_test::kList, ""},
                                {kPrint, ""},
                                {kFormat, format},
                                {manifest_test::kShipperToken, std::to_string(bench_test::kShipper)}});
    EXPECT_EQ(code_of(days), 0) << format;
    EXPECT_TRUE(bench_test::values_of(days, kId).empty()) << format;
  }
}

}  // namespace
}  // namespace ups_document_test
