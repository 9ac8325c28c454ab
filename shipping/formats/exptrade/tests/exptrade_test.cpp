// DHL commercial invoices through the document bench: pages of 58 lines of 80 columns, read back
// by the bench's page reader and held against lines written from the invoice's formats.
#include <string>
#include <vector>

#include "dhl_bench.h"

namespace dhl_bench {
namespace {

using foundation::DhlPackageRecord;

std::string blanks(size_t n) { return std::string(n, ' '); }
// Also cuts: text longer than width loses its end.
std::string padded(const std::string& text, size_t width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}
// The division rounds down, so an odd blank falls on the right: "United States" has 13 characters
// and gets 33 blanks before it. The text must not exceed 80 characters, or the unsigned
// subtraction wraps round.
std::string centred(const std::string& text) { return blanks((80 - text.size()) / 2) + text; }

// The separator is a comma and a blank because the tests look for this text inside the page
// reader's output, character for character.
std::string page_json(const std::vector<std::string>& lines) {
  std::string json = "[";
  for (size_t i = 0; i < lines.size(); ++i) json += (i ? ", \"" : "\"") + json_escaped(lines[i]) + "\"";
  return json + "]";
}

// A page head of the London consignee, with its page text when the invoice has more pages.
std::vector<std::string> head(const std::string& page_text) {
  return {"<cmd 1>",
          "<cmd 5>",
          centred("Kestrel Outfitters"),
          centred("400 Canal Street"),
          centred("Chicago, IL  60606"),
          centred("United States"),
          centred("312-555-0144"),
          "",
          "Consignee:    " + padded("Harrow Instruments Ltd", 35) + "      Date: 8/21/04",
          "              " + padded("P. Okafor", 35) + "     Phone: 44 20 7946 0018",
          "              " + padded("12 Wharf Road", 35) + "      " + page_text,
          "              " + padded("London", 35),
          "              " + padded("N1 7GR", 35),
          "              " + padded("United Kingdom", 35),
          "",
          centred("COMMERCIAL INVOICE"),
          "",
          "       Country     Complete Detailed             Unit      Sub  Customs",
          "Units  of Mfg      Description of Goods         Value    Total  Commodity Code",
          "-----  ----------  ------------------------- -------- --------  ----------------"};
}

std::vector<std::string> totals(const std::string& packages, const std::string& weight, const std::string& value,
                                const std::string& airbill) {
  return {"Total Packages: " + packages,
          "Total Weight:   " + weight + "                    Total Value: " + value,
          "ALL CURRENCY IN USD",
          "",
          "These commodities, technology, or software were exported from the United States",
          "in accordance with the Export Administration regulations. Diversion contrary to",
          "U.S. law prohibited.",
          "I/we hereby certify that the information on this invoice is true and correct",
          "and that the contents of this shipment are as stated above.  I/we do hereby",
          "authorize DHL Corporation to execute any additional documents necessary for",
          "the export of merchandise described herein on my/our behalf.",
          "",
          "",
          "___________________________________________________",
          "Signature                                                 DHL Airbill Number",
          blanks(58) + airbill};
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Quantity is in thousandths and unit_value in hundredths: 2500 and 1250 stand for 2.5 units at
// 12.50, a line total of 31.25.
CommodityLineData commodity(int32_t quantity, int16_t country, const char* description, int32_t unit_value,
                            const char* code) {
  CommodityLineData line{};
  line.quantity = quantity;
  line.country_of_manufacture = country;
  line.unit_value = unit_value;
  DHL_SET(line.description, description);
  DHL_SET(line.harmonized_code, code);
  return line;
}

class ExptradeBench : public DhlDocumentBench {
 protected:
  void SetUp() override {
    DhlDocumentBench::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    add_modules({"EXPTRADE"});
  }

  // A package with lines commodity lines of one unit each, valued 1.00 to lines.00.
  TransactionItemPtr package_with_lines(int32_t msn, const char* airbill, int lines, int first = 1) {
    // first lets a second package continue the numbering of the one before it: 12 lines from 14
    // are parts 14 to 25, valued 14.00 to 25.00.
    TransactionItemPtr package = tree(london_package(msn, airbill, 2000));
    for (int n = first; n < first + lines; ++n) {
      char description[32];
      std::snprintf(description, sizeof description, "Valve part %d", n);
      CommodityLineData line = commodity(1000, 739, description, 100 * n, "8481.90");
      add_child(*package, kItemTypeCommodityLine, &line, sizeof line);
    }
    return package;
  }

  // Packages 41 and 42 share an airbill, so their 13 and 12 lines make one invoice of 25, one more
  // than fits above the totals. Package 45 has exactly the 24 that fit, 43 has a single line and
  // 44 has none.
  void write_packages() {
    std::vector<TransactionItemPtr> packages;
    packages.push_back(package_with_lines(41, "4000000052", 13));
    packages.push_back(package_with_lines(42, "4000000052", 12, 14));
    TransactionItemPtr gauge = tree(london_package(43, "4000000063", 1250));
    CommodityLineData line = commodity(2500, 739, "Pressure gauge, 63 mm dial", 1250, "9026.20.4000");
    add_child(*gauge, kItemTypeCommodityLine, &line, sizeof line);
    packages.push_back(std::move(gauge));
    packages.push_back(tree(london_package(44, "4000000070", 1000)));  // no commodity lines
    packages.push_back(package_with_lines(45, "4000000089", 24));
    write_transactions(9, std::move(packages));
  }

  // PRINT and MOREs on one connection; the pages of the batches up to the document's end.
  std::string print_pages(std::initializer_list<int> msns, int* code) {
    std::vector<Request> requests{with_msns(print_request("EXPTRADE.1", page_printer("7")), msns)};
    // Eight MOREs are more than these documents need; the replies past the end are dropped below.
    requests.insert(requests.end(), 8, Request{{kMore, ""}});
    std::vector<Reply> all = ask(requests);
    *code = all.empty() ? -1 : code_of(all.front());
    // Counts the replies that announce more. The first one that does not is the document's last
    // batch and is kept too, so two replies with True give three kept. A refused PRINT keeps just
    // its own reply.
    size_t kept = 0;
    while (kept < all.size() && value_of(all[kept], kMore) == "True") ++kept;
    if (kept < all.size()) ++kept;
    all.resize(kept);
    std::string json = "[";
    for (const Reply& reply : all) {
      json += json.size() > 1 ? ",[" : "[";
      for (size_t i = 0; i < reply.size(); ++i)
        json += (i ? ",[" : "[") + std::to_string(reply[i].first) + ",\"" + json_escaped(reply[i].second) + "\"]";
      json += "]";
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before page_reader.py opens it.
    std::ofstream(saved("pages.json")) << json << "]";
    std::string pages;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(check("page_reader.py", {"--width", "80", "--commands", "1,5", saved("pages.json")}, &pages), 0)
        << pages;
    return pages;
  }
};

TEST_F(ExptradeBench, OneInvoicePerAirbillWithCommodityLines) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  int code = -1;
  // The numbers are given in descending order on purpose of the checks below: parts 1 to 25 must
  // still come in ascending order, and the gauge's page last, although 43 is named before 42 and
  // 41.
  const std::string pages = print_pages({44, 43, 42, 41}, &code);
  ASSERT_EQ(code, 0);

  // 25 lines: the estimate says two pages; the lines end below line 42, so the totals go on a
  // page of their own.
  std::vector<std::string> first = head("Page: 1 of 2");
  for (int n = 1; n <= 25; ++n) {
    char line[96];
    // Each expected line is a full 80 columns, trailing blanks included, as the code column is 16
    // wide.
    std::snprintf(line, sizeof line, "    1  Germany     %-25s %5d.00 %5d.00  8481.90         ", 
                  ("Valve part " + std::to_string(n)).c_str(), n, n);
    first.push_back(line);
  }
  EXPECT_NE(pages.find(page_json(first)), std::string::npos) << pages;
  std::vector<std::string> second = head("Page: 2 of 2");
  // 18 head lines, 24 blanks and 16 lines of totals make 58. The total is the sum of 1 to 25,
  // 325.00, over both packages.
  append(second, std::vector<std::string>(24, ""));
  append(second, totals("2", "4.00", "325.00", "4000000052"));
  EXPECT_NE(pages.find(page_json(second)), std::string::npos) << pages;

  // One line: a single page, its totals after blank lines up to line 42; the package without
  // commodity lines has no invoice.
  std::vector<std::string> gauge = head("");
  // The quantity 2.5 prints as 3, but the total is taken from the unrounded value: 31.25, not
  // 37.50. The description has 26 characters and loses its last one to the 25-column field.
  gauge.push_back("    3  Germany     Pressure gauge, 63 mm dia    12.50    31.25  9026.20.4000    ");
  append(gauge, std::vector<std::string>(23, ""));
  append(gauge, totals("1", "1.25", "31.25", "4000000063"));
  // The closing brackets tie this page to the end of the output, where only a last command 1
  // follows it.
  EXPECT_NE(pages.find(page_json(gauge) + ", [\"<cmd 1>\"]]"), std::string::npos) << pages;
  EXPECT_EQ(pages.find("4000000070"), std::string::npos);
}

TEST_F(ExptradeBench, TwentyFourLinesAndTheTotalsOnOnePage) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  int code = -1;
  const std::string pages = print_pages({45}, &code);
  ASSERT_EQ(code, 0);
  std::vector<std::string> page = head("");
  for (int n = 1; n <= 24; ++n) {
    char line[96];
    std::snprintf(line, sizeof line, "    1  Germany     %-25s %5d.00 %5d.00  8481.90         ",
                  ("Valve part " + std::to_string(n)).c_str(), n, n);
    page.push_back(line);
  }
  append(page, totals("1", "2.00", "300.00", "4000000089"));
  // The whole output is compared, so a second page for the totals would fail here: 18 + 24 + 16
  // lines fill the 58 exactly.
  EXPECT_EQ(pages, "[" + page_json(page) + ", [\"<cmd 1>\"]]");
}

TEST_F(ExptradeBench, RefusedRequests) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  struct Case {
    Request request;
    int code;
  };
  // Package 98 was never written, and one unknown number refuses the request even though 43 could
  // be printed. The last two cases name a printable package, so only the stock or the printer can
  // be at fault.
  const Case cases[] = {
      {with_msns(print_request("EXPTRADE.1", page_printer("7")), {44}), 180},
      {print_request("EXPTRADE.1", page_printer("7")), 3},
      {with_msns(print_request("EXPTRADE.1", page_printer("7")), {43, 98}), 35},
      {with_msns(print_request("EXPTRADE.1", page_printer("9000")), {43}), 84},
      {with_msns(print_request("EXPTRADE.1", page_printer("7", "10001")), {43}), 85},
  };
  for (const Case& c : cases) EXPECT_EQ(code_of(ask_one(c.request)), c.code) << c.code;
  // None of the refusals may leave page files behind in the spool directory.
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

}  // namespace
}  // namespace dhl_bench
