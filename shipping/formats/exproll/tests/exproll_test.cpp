// The DHL manifest through the document bench: a closed day's report in pages of 132 columns,
// read back by the bench's page reader and held against lines written from the report's formats.
#include <algorithm>
#include <string>
#include <vector>

#include "dhl_bench.h"

namespace dhl_bench {
namespace {

using foundation::DhlPackageRecord;

// Closed days are written to disk, the bench is started on them, and each is printed by one PRINT
// and the MOREs after it. The replies go through a page reader script, whose JSON is searched for
// whole expected pages or for a heading. Those pages are put together from small padding helpers,
// so every blank counts in the comparison. Refusals are checked by status code alone, and the last
// test reads only what the modules say of themselves. Modules, shipper and days are in place
// before start_bench; only the texts file is changed while the bench runs.
std::string blanks(size_t n) { return std::string(n, ' '); }
std::string padded(const std::string& text, size_t width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

// The time is write_day's default of 16:45, set as the file's last-write time. The date is not
// taken from there: write_day stamps the file with 14 March 2024.
const std::string kHeadingDate = "08-21-04  04:45 PM";
// Fills the 132 columns together with the date: 18 for the page number, 27 blanks, 42 for the
// name, 27 blanks and 18 for kHeadingDate.
const std::string kTitle = "Page No.    1     " + blanks(27) + "DHL WORLDWIDE EXPRESS - Kestrel Outfitters" + blanks(27);

// The head lines every page kind shares after its title, from the account number on.
std::vector<std::string> customer_block() {
  // The remittance lines start after 90 columns, which leaves exactly the 42 characters that
  // kRemittanceWidth allows. The line of 48 blanks and the empty one after it are different lines
  // to the comparison and cannot be swapped.
  return {"DHL ACCT NUMBER:  950000016",
          padded("       CUSTOMER:  Kestrel Outfitters", 90) + "REMIT TO: CARRIER BILLING CENTER",
          padded(blanks(18) + "400 Canal Street", 90) + "P.O. BOX 0000",
          padded(blanks(18) + "Chicago, IL  60606", 90) + "ANYTOWN, ST  00000",
          padded(blanks(18) + "312-555-0144", 90) + "PHONE: 000-000-0000",
          blanks(48),
          "",
          " ORIGIN STATION:  ORD"};
}

class ExprollBench : public DhlDocumentBench {
 protected:
  void SetUp() override {
    DhlDocumentBench::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // again before going on.
    if (HasFatalFailure()) return;
    add_modules({"EXPROLL"});
  }

  // The day of the main test: four shipments, one of them a letter, one with dimensional weight
  // and a credit, one of seven pieces that each have their own airbill number.
  std::string write_main_day() {
    std::vector<TransactionItemPtr> packages;
    // Two packages with one airbill number, printed as one shipment of 2 pieces. Each weight is
    // rounded up by itself before adding: 2500 counts as 3 and 1250 as 2, giving the 5.00 on the
    // page, where the sum of 3750 would have given 4.
    DhlPackageRecord first = london_package(11, "4000000012", 2500);
    first.package_charge = 4500;
    // The surcharge has no line of its own. It is part of PACKAGE CHARGE: 45.00 + 3.00 + 20.00 of
    // the second package make 68.00.
    first.package_surcharge = 300;
    first.net_charge = 4800;
    DhlPackageRecord second = london_package(12, "4000000012", 1250);
    second.package_charge = 2000;
    second.net_charge = 2000;
    packages.push_back(tree(first));
    packages.push_back(tree(second));

    DhlPackageRecord letter = london_package(13, "4000000020", 500);
    DHL_SET(letter.destination, "CVG");
    letter.service = 1;
    letter.packaging = foundation::kDhlPackagingLetter;
    letter.package_charge = 1500;
    letter.saturday_delivery = 1;
    letter.saturday_delivery_charge = 1000;
    // The declared value is in whole units and the charges are in cents: 300 prints as 300.00, the
    // 250 below as 2.50.
    letter.declared_value = 300;
    letter.insurance_charge = 250;
    letter.net_charge = 2750;
    packages.push_back(tree(letter));

    DhlPackageRecord bulky = london_package(14, "4000000038", 10200);
    DHL_SET(bulky.destination, "NRT");
    DHL_SET(bulky.reference, "");
    // In whole units, unlike weight: 18 prints as 18.00, above the real 10200, which rounds up to
    // 11.00. The larger 18 is what the totals count.
    bulky.dim_weight = 18;
    bulky.package_charge = 9900;
    bulky.net_charge = -1234;  // a credit
    packages.push_back(tree(bulky));

    for (int piece = 1; piece <= 7; ++piece) {
      DhlPackageRecord p = london_package(20 + piece, "", 1000);
      std::snprintf(p.airbill, sizeof p.airbill, "40000001%02d", piece);
      DHL_SET(p.destination, "ORD");
      // The airbill numbers of these seven all differ, so the shared bundle_id is what they have
      // in common as one shipment.
      p.bundle_id = 50;
      p.piece_listing = 1;
      // Emptied first, so that no London field stays behind in the new address.
      p.consignee = {};
      p.consignee.country_id = kUnitedStates;
      DHL_SET(p.consignee.company, "Marlow Garden Supply");
      DHL_SET(p.consignee.address1, "88 Elm Row");
      DHL_SET(p.consignee.address2, "Suite 4");
      DHL_SET(p.consignee.city, "Dayton");
      DHL_SET(p.consignee.state, "OH");
      DHL_SET(p.consignee.postal, "45402");
      p.package_charge = 1000;
      // Only the first piece carries the signature charge, so the shipment's net is 12.00 + 6 x
      // 10.00 = 72.00 beside a package charge of 70.00.
      p.net_charge = piece == 1 ? 1200 : 1000;
      p.signature_charge = piece == 1 ? 200 : 0;
      packages.push_back(tree(p));
    }
    return write_day(std::move(packages));
  }

  // PRINT and MOREs on one connection, the batches up to the one that ends the document: they
  // must read as pages (the page reader's JSON) or the test fails.
  std::string print_pages(const std::string& day, std::vector<Reply>* batches = nullptr) {
    Request request = print_request("EXPROLL.1", page_printer("7"));
    request.push_back({kId, day});
    std::vector<Request> requests{request};
    // The MOREs are sent without knowing how many are needed. Replies past the end of the document
    // are cut off below, and a longer document needs a larger number here.
    requests.insert(requests.end(), 8, Request{{kMore, ""}});
    std::vector<Reply> all = ask(requests);
    size_t kept = 0;
    while (kept < all.size() && value_of(all[kept], kMore) == "True") ++kept;
    // The batch that ends the document does not answer "True" to kMore but still holds lines, so
    // it is kept as well.
    if (kept < all.size()) ++kept;  // the last batch
    all.resize(kept);
    // Nine requests are sent, so the document has to end by the eighth reply; one that uses up all
    // nine fails even if it ended there.
    EXPECT_LT(kept, requests.size()) << "the document did not end";
    if (batches != nullptr) *batches = all;
    std::string json = "[";
    for (const Reply& reply : all) {
      json += json.size() > 1 ? ",[" : "[";
      for (size_t i = 0; i < reply.size(); ++i) {
        json += (i ? ",[" : "[") + std::to_string(reply[i].first) + ",\"" +
                process_test::json_escaped(reply[i].second) + "\"]";
      }
      json += "]";
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the page reader opens it.
    std::ofstream(saved("pages.json")) << json << "]";
    std::string pages;
    EXPECT_EQ(check("page_reader.py", {"--width", "132", "--commands", "1,5,6", saved("pages.json")}, &pages), 0)
        << pages;
    return pages;
  }
};


// A page as the page reader writes it in its JSON.
std::string page_json(const std::vector<std::string>& lines) {
  // The separator is a comma and a blank, as the page reader writes it; the pages are compared as
  // text, so the spacing matters.
  std::string json = "[";
  for (size_t i = 0; i < lines.size(); ++i) json += (i ? ", \"" : "\"") + json_escaped(lines[i]) + "\"";
  return json + "]";
}

// Builds the top of a page: two print commands, the title line with its first 18 characters
// replaced by this page's number, the centred titles and the customer block. Titles get blanks on
// the left only, rounded down: "SHIPMENT DETAIL INVOICE" has 23 characters and gets (132 - 23) / 2
// = 54.
std::vector<std::string> head(int page, std::initializer_list<std::string> titles) {
  char number[32];
  std::snprintf(number, sizeof number, "Page No. %4d     ", page);
  std::vector<std::string> lines{"<cmd 1>", "<cmd 6>", number + kTitle.substr(18) + kHeadingDate};
  for (const std::string& title : titles) lines.push_back(blanks((132 - title.size()) / 2) + title);
  for (const std::string& line : customer_block()) lines.push_back(line);
  return lines;
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

const std::string kRule = std::string(132, '=');
const std::string kDash = std::string(132, '-');
const std::string kInvoiceLine = "INVOICE NUMBER: S41730007";

// 18 columns of name, a blank and the amount in 10. "INSURANCE - 300.00" and "SIGNATURE/POD SERV"
// fill the 18 exactly; a longer name would be cut by padded().
std::string service(const std::string& name, const std::string& amount) { return padded(name, 18) + " " + amount; }
// A line below a shipment's first: 15 + 10 + 11 + 12 + 40 = 88 columns, so that a service() added
// to it stands under the one of the first line.
std::string further(const std::string& piece, const std::string& weight, const std::string& address) {
  return blanks(15) + padded(piece, 10) + blanks(11) + padded(weight, 12) + padded(address, 40);
}

TEST_F(ExprollBench, ADayInDetailRemittanceAndSummaryPages) {
  const std::string day = write_main_day();
  write_transactions(9, {});
  ASSERT_TRUE(start_bench(9)) << log();

  // Asks for the days that can be printed; each is identified by its file name, which print_pages
  // later sends back as kId.
  Reply days = ask_one({{kList, ""}, {kPrint, ""}, {kFormat, "EXPROLL.1"}, {kShipperToken, "7"}});
  EXPECT_EQ(code_of(days), 0);
  EXPECT_EQ(values_of(days, kId), std::vector<std::string>{day});

  std::vector<Reply> batches;
  const std::string pages = print_pages(day, &batches);
  for (const Reply& batch : batches) EXPECT_EQ(code_of(batch), 0);

  const std::string london[] = {"Harrow Instruments Ltd", "12 Wharf Road", "London", "N1 7GR", "United Kingdom"};
  // Shipments are expected by destination, CVG, LHR, NRT, ORD, which is neither the order they
  // were written in nor that of their airbill numbers. The totals are 1 + 2 + 1 + 7 = 11 pieces, 1
  // + 5 + 18 + 7 = 31.00 of weight and 27.50 + 68.00 - 12.34 + 72.00 = 155.16 net.
  std::vector<std::string> detail = head(1, {"SHIPMENT DETAIL INVOICE", kInvoiceLine});
  append(detail,
         {kRule,
          "     SHIPPER      AIRBILL   DEST                         CONSIGNEE              SHIP    SERVICE               "
          "SERVICE         NET",
          "    REFERENCE      NUMBER       PCS     WEIGHT              INFO                TYPE    INFORMATION            "
          "CHARGE       CHARGES",
          kRule,
          // A letter is "EXP" though its service is 1; its saturday delivery and insurance follow.
          "PO 5521        4000000020   CVG   1 R     1.00  " + padded(london[0], 30) + "   EXP    " +
              service("PACKAGE CHARGE", "     15.00") + "         27.50",
          further("", "", london[1]) + service("SATURDAY DEL", "     10.00"),
          further("", "", london[2]) + service("INSURANCE - 300.00", "      2.50"),
          further("", "", london[3]),
          further("", "", london[4]),
          "",
          "PO 5521        4000000012   LHR   2 R     5.00  " + padded(london[0], 30) + "   WPX    " +
              service("PACKAGE CHARGE", "     68.00") + "         68.00",
          further("", "", london[1]), further("", "", london[2]), further("", "", london[3]),
          further("", "", london[4]),
          "",
          // Dimensional weight first, the real weight below it; a credit keeps its sign.
          "               4000000038   NRT   1 D    18.00  " + padded(london[0], 30) + "   WPX    " +
              service("PACKAGE CHARGE", "     99.00") + "        -12.34",
          further("", "R    11.00  ", london[1]), further("", "", london[2]), further("", "", london[3]),
          further("", "", london[4]),
          "",
          // Seven pieces in five lines: pieces 2 and 3, dots, the seventh.
          "PO 5521        4000000101   ORD   7 R     7.00  " + padded("Marlow Garden Supply", 30) + "   WPX    " +
              service("PACKAGE CHARGE", "     70.00") + "         72.00",
          further("4000000102", "", "88 Elm Row") + service("SIGNATURE/POD SERV", "      2.00"),
          further("4000000103", "", "Suite 4"), further("..........", "", "Dayton, OH  45402"),
          further("4000000107", "", "United States"),
          "",
          kDash,
          "TOTAL FOR DHL ACCOUNT            11      31.00" + blanks(75) + "    155.16"});
  // The searched text includes the page's opening and closing brackets, so a missing or an
  // additional line fails as much as a wrong one.
  EXPECT_NE(pages.find(page_json(detail)), std::string::npos) << pages;

  std::vector<std::string> terms;
  {
    std::ifstream sample(DHL_SAMPLES_DIR "/DHLTEXTS.TXT");
    bool in_terms = false;
    // Takes everything after [TERMS] as it stands. The sample therefore has to keep that section
    // last and free of comment lines and trailing blank lines, which read_manifest_texts would
    // drop.
    for (std::string line; std::getline(sample, line);) {
      if (line == "[TERMS]") in_terms = true;
      else if (in_terms) terms.push_back(line);
    }
  }
  // The total appears in two forms: in a field of 10 after "Please remit", hence the wide gap, and
  // without padding after the dollar sign.
  std::vector<std::string> remittance = head(2, {"R E M I T T A N C E", "INVOICE REMITTANCE COPY", kInvoiceLine});
  append(remittance, {blanks(126) + "NET", blanks(32) + "PCS" + blanks(5) + "WEIGHT" + blanks(78) + "CHARGES", kDash,
                      "TOTAL  ALL  ACTIVITY             11      31.00" + blanks(75) + "    155.16", "<cmd 5>", "",
                      "                           DHL'S TERMS AND CONDITIONS", "<cmd 6>", "",
                      "Please remit     155.16, the total billed to shipper, to the above DHL address.  Additional "
                      "charges may be assessed based on",
                      "the weight, size or contents found on inspection of a shipment, and on services requested after "
                      "it was tendered.",
                      "Questions about this invoice go to the billing center at the address above.",
                      "Payment is due on receipt of this invoice."});
  append(remittance, terms);
  append(remittance, {"<cmd 5>", "", "Total due from shipper: $155.16.           Amount Paid: ________________", "",
                      "             PLEASE DETACH AND RETURN THIS PAGE WITH YOUR PAYMENT."});
  EXPECT_NE(pages.find(page_json(remittance)), std::string::npos) << pages;

  // No type without charges (no DOCUMENT), no service without an amount (no DELIVERY DUTY PAID).
  std::vector<std::string> summary = head(3, {"SHIPMENT SUMMARY"});
  // Packages are the day without the letter: 155.16 - 27.50 = 127.66. PACKAGE CHARGE adds 15.00 +
  // 68.00 + 99.00 + 70.00 = 252.00. The service total of 266.50 is 111.34 above the net because
  // the bulky shipment is charged 99.00 but nets -12.34.
  append(summary, {blanks(62) + "NET", blanks(26) + "SHIPMENTS     PCS     WEIGHT    CHARGES", kDash,
                   "WORLDWIDE PACKAGE" + blanks(13) + "    3      10      30.00     127.66",
                   "EXPRESS DOCUMENT" + blanks(14) + "    1       1       1.00      27.50", "",
                   "TOTAL  ALL  ACTIVITY              4      11      31.00     155.16", "", "",
                   "PACKAGE CHARGE" + blanks(16) + "    4" + blanks(20) + "    252.00",
                   "SATURDAY DEL" + blanks(18) + "    1" + blanks(20) + "     10.00",
                   "INSURANCE" + blanks(21) + "    1" + blanks(20) + "      2.50",
                   "SIGNATURE/POD SERV" + blanks(12) + "    1" + blanks(20) + "      2.00", "",
                   "TOTAL SERVICE CHARGES" + blanks(34) + "    266.50", "<cmd 5>",
                   "                           DHL'S TERMS AND CONDITIONS", "<cmd 6>"});
  append(summary, terms);
  append(summary, {"<cmd 5>", "", "INVOICE NUMBERS CREATED:", "S41730007"});
  // The added tail ties the summary to the end of the document: after it comes a page with nothing
  // but print command 1, then the list closes.
  EXPECT_NE(pages.find(page_json(summary) + ", [\"<cmd 1>\"]]"), std::string::npos) << pages;

  // The document is over: no page file of it is left.
  EXPECT_EQ(code_of(ask_one({{kMore, ""}})), 3);
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

TEST_F(ExprollBench, TheHeadingDateOnATwelveHourClock) {
  struct Case {
    int hour, minute;
    const char* shown;
  };
  // Both sides of midnight and noon, where hour 0 and hour 12 are each shown as 12; the 5 also
  // checks that minutes keep two digits.
  const Case cases[] = {{0, 5, "12:05 AM"}, {11, 59, "11:59 AM"}, {12, 0, "12:00 PM"}, {23, 59, "11:59 PM"}};
  std::vector<std::string> days;
  int sequence = 0;
  for (const Case& c : cases) {
    std::vector<TransactionItemPtr> packages;
    packages.push_back(tree(london_package(40 + sequence, "4000000500", 1000)));
    // The sequence number gives each day a file name of its own; with the same one, the days of
    // this shipper would collide.
    days.push_back(write_day(std::move(packages), "S41730001", c.hour, c.minute, sequence++));
  }
  write_transactions(9, {});
  ASSERT_TRUE(start_bench(9)) << log();
  for (size_t n = 0; n < days.size(); ++n) {
    const std::string pages = print_pages(days[n]);
    // The closing quote in the searched text makes the time the end of its line.
    EXPECT_NE(pages.find("Kestrel Outfitters" + blanks(27) + "08-21-04  " + cases[n].shown + "\""), std::string::npos)
        << cases[n].shown << "\n" << pages;
  }
}

TEST_F(ExprollBench, RefusedDaysAndPrinters) {
  std::vector<TransactionItemPtr> untagged;
  untagged.push_back(tree(london_package(51, "4000000600", 1000)));
  // With an empty invoice write_day leaves out the tagged field, so this day has packages but no
  // invoice number.
  const std::string no_invoice = write_day(std::move(untagged), "", 9, 0, 1);
  const std::string empty = write_day({}, "S41730002", 9, 0, 2);
  std::vector<TransactionItemPtr> one;
  one.push_back(tree(london_package(52, "4000000700", 1000)));
  const std::string good = write_day(std::move(one), "S41730003", 9, 0, 3);
  char ups_day[32];
  // A name formed like a closed day's but with 2 where write_day passes 9; no file is written for
  // it.
  ASSERT_GT(trn_file_name(ups_day, sizeof ups_day, kTrnCloseOutFile, "", 2, static_cast<int32_t>(kDay), kShipper, 0),
            0);
  write_transactions(9, {});
  ASSERT_TRUE(start_bench(9)) << log();

  struct Case {
    Request printer;
    std::string day;
    int code;
  };
  // The rows that vary the day keep a good printer, and those that vary the printer keep the good
  // day, so each code has one cause. In the last row 131 columns of compressed print are one short
  // of the report's 132.
  const Case cases[] = {
      {page_printer("7"), no_invoice, 2},
      {page_printer("7"), empty, 180},
      {page_printer("7"), "TRANS.)", 3},
      {page_printer("7"), ups_day, 3},
      {page_printer("7"), "../" + good, 3},
      {page_printer("7"), "", 3},
      {page_printer("9000"), good, 84},
      {page_printer("7", "10001"), good, 85},
      {{{kPrinter, "1"}, {kStock, "7"}, {kPrintCmd, "66"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}, {kPrintCmd, "131"}},
       good, 123},
  };
  for (const Case& c : cases) {
    Request request = print_request("EXPROLL.1", c.printer);
    // An empty day stands for a request without any kId item, not for one with an empty value.
    if (!c.day.empty()) request.push_back({kId, c.day});
    EXPECT_EQ(code_of(ask_one(request)), c.code) << c.day;
  }
  // Without the deployment's texts, or with texts the file's sections do not hold, the manifest
  // is not printed.
  Request request = print_request("EXPROLL.1", page_printer("7"));
  request.push_back({kId, good});
  struct Texts {
    const char* content;
    int code;
  };
  // In the first text E is refused because four lines are already stored. In the second, A, a
  // blank and B fill the three lines, so C has no room. In the last, the two blanks after D are
  // dropped at the next header and the full section stands.
  const Texts texts[] = {
      {"[REMITTANCE]\nA\nB\nC\nD\nE\n", 2},
      {"[REMIT NOTE]\nA\n\nB\n\nC\n", 2},  // blank lines between count
      {"before any section\n[TERMS]\nA\n", 2},
      {"[TERMS AND MORE]\nA\n", 2},
      {"; only a comment\n\n[REMITTANCE]\nA\nB\nC\nD\n\n\n[TERMS]\n", 0},  // blanks at a section's end do not
  };
  // The bench keeps running while the file changes, so this also shows that the texts are read
  // anew for each print.
  for (const Texts& t : texts) {
    std::ofstream(work() / "DHLTEXTS.TXT", std::ios::trunc) << t.content;
    EXPECT_EQ(code_of(ask_one(request)), t.code) << t.content;
  }
  std::filesystem::remove(work() / "DHLTEXTS.TXT");
  EXPECT_EQ(code_of(ask_one(request)), 45);
  // This covers the accepted print above as well as the refused ones.
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

TEST_F(ExprollBench, TheFourDhlModulesDescribeTheirDocumentsAndStocks) {
  add_modules({"EXPFORM", "EXPTRADE", "EXPSTICK"});
  write_transactions(9, {});
  ASSERT_TRUE(start_bench(9)) << log();
  std::vector<Reply> replies = ask({{{kEnum, ""}, {186, ""}}, {{kEnum, ""}, {kStock, ""}}});
  // Fatal, since both replies are indexed below.
  ASSERT_EQ(replies.size(), 2u);
  // In the order the modules are linked, which is the directory's.
  std::vector<std::string> described;
  // The n-th name, id and other values belong to the same document, so they are joined into one
  // string before sorting; sorted apart, they would lose each other.
  for (size_t n = 0; n < values_of(replies[0], kId).size(); ++n)
    described.push_back(value_of(replies[0], kName, static_cast<int>(n)) + "|" + value_of(replies[0], kId, static_cast<int>(n)) +
                        "|" + value_of(replies[0], 229, static_cast<int>(n)) + "|" +
                        value_of(replies[0], 165, static_cast<int>(n)));
  std::sort(described.begin(), described.end());
  EXPECT_EQ(described, (std::vector<std::string>{"DHL Airbill|1|5|EXPFORMBILL", "DHL Commercial Invoice|6|5|DHLCOMMINV",
                                                 "DHL Label|2|1|EXPSTICK", "DHL Manifest|3|2|EXPROLL"}));
  std::vector<std::string> stocks = values_of(replies[1], kId);
  std::sort(stocks.begin(), stocks.end());
  // Stock 7, on which these tests print the manifest, is not among the listed ones, and 9000,
  // which is, was refused for it above.
  EXPECT_EQ(stocks, (std::vector<std::string>{"9000", "9001", "9003"}));
  EXPECT_NE(log().find("EXPROLL.FMT   Version 3.1.93     #1 - DHL Manifest - Standard"), std::string::npos) << log();
}

}  // namespace
}  // namespace dhl_bench
