// Whole modules on the frame, driven through the document bench as a rate server drives them:
// linking by carrier, the descriptions, the printer checks, a day document in spool pages, direct
// package documents, a shipment walk and pages of pre-printed forms.
#include "bench_fixture.h"

namespace bench_test {
namespace {

// Drives whole modules through a running bench and compares tokens, status codes and page layouts
// with fixed expectations. Each test writes its packages first and then starts the bench for one
// carrier, 2 for UPS or 9 for DHL, with the modules its fixture has copied in. Plain replies are
// compared token by token, while pages and forms are saved as JSON and read by checker scripts.
// The constants are the token ids of the requests and replies. The two fixtures differ in the
// modules and the shipper records they provide.
constexpr int kMore = 9, kPrint = 10, kList = 8, kEnum = 72, kQuery = 158;
constexpr int kStock = 117, kId = 118, kName = 119, kFormat = 151, kData = 153, kPrintCmd = 154, kPrinter = 155;
constexpr int kScript = 165, kValue = 166, kShortName = 177, kDocument = 186, kShipperToken = 220, kType = 229;
constexpr int kMsn = 256, kBundle = 304;

// The print and format tokens come first, then the caller's. Tokens that repeat, such as print
// commands, keep the caller's order, which matters because their occurrence gives them their
// meaning.
Request print_request(const char* format, Request more) {
  Request request{{kPrint, ""}, {kFormat, format}};
  request.insert(request.end(), more.begin(), more.end());
  return request;
}

// A page printer of 66 lines, 80 characters in normal and 132 in compressed print.
Request page_printer(const char* stock) {
  // The five print commands are read by position: 66 lines, one value the frame does not read, the
  // widths 80 and 132, and the pitch commands. Dropping the 0 would make 80 count as the skipped
  // value.
  return {{kPrinter, "1"}, {kStock, stock}, {kPrintCmd, "66"}, {kPrintCmd, "0"}, {kPrintCmd, "80"},
          {kPrintCmd, "132"}, {kPrintCmd, "1"}};
}

// Offers modules of both carriers and one more that must not be linked, with shippers 7 and 8 in
// the table.
class UpsBench : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    // A failed assertion in the base SetUp only leaves that function, so without this check the
    // steps below would run on a half-made fixture.
    if (HasFatalFailure()) return;
    add_modules({"TFRAMEUPS", "TFRAMEDHL", "TFRAMEBAD"});
    write_shippers({shipper_bytes(ups_shipper(kShipper, "Kestrel Outfitters")), shipper_bytes(ups_shipper(8, "Other"))},
                   sizeof(foundation::UpsShipperRecord));
  }
};

TEST_F(UpsBench, LinksOnlyItsCarriersModulesAndDescribesTheirDocuments) {
  // The tests without packages still write an empty transactions file before the bench starts.
  write_transactions(2, {});
  ASSERT_TRUE(start_bench(2)) << log();
  // Three enumerations on one connection: all documents, all stocks, and the formats of document
  // 44.
  std::vector<Reply> replies =
      ask({{{kEnum, ""}, {kDocument, ""}}, {{kEnum, ""}, {kStock, ""}}, {{kEnum, ""}, {kFormat, ""}, {kDocument, "44"}}});
  ASSERT_EQ(replies.size(), 3u);
  const Reply& documents = replies[0];
  EXPECT_EQ(values_of(documents, kId), (std::vector<std::string>{"41", "42", "43", "44"}));
  EXPECT_EQ(values_of(documents, kName),
            (std::vector<std::string>{"Test Day Listing", "Test COD Tag", "Test Bundle Labels", "Test Grid Form"}));
  EXPECT_EQ(values_of(documents, kType), (std::vector<std::string>{"2", "1", "3", "1"}));
  EXPECT_EQ(values_of(documents, kScript), (std::vector<std::string>{"TDAYLIST", "TCODTAG", "TBUNDLE", "TGRID"}));
  // Groups of five, the bundle labels adding none: sizes in inches with three decimals.
  const Reply& stocks = replies[1];
  EXPECT_EQ(values_of(stocks, kId), (std::vector<std::string>{"7", "1005", "1000"}));  // each stock once
  EXPECT_EQ(values_of(stocks, kShortName), (std::vector<std::string>{"PLAIN", "COD TAG", "FORM"}));
  EXPECT_EQ(values_of(stocks, 53).size(), 3u);
  // The index picks the second occurrence, which is the width of the COD tag's stock. The number's
  // three decimals come from frame_add_stocks.
  EXPECT_EQ(value_of(stocks, 89, 1), "8.500");
  EXPECT_EQ(value_of(replies[2], kName), "Standard");
  // The link log names each format with the module's version stamp.
  EXPECT_NE(log().find("TFRAMEUPS.FMT  Version 3.1.93"), std::string::npos) << log();
  // Neither the other carrier's module nor the bad one may appear in the log, although both files
  // lie in the format directory.
  EXPECT_EQ(log().find("TFRAMEDHL"), std::string::npos);
  EXPECT_EQ(log().find("TFRAMEBAD"), std::string::npos);
}

TEST_F(UpsBench, PrinterChecksInTheirOrder) {
  write_transactions(2, {});
  ASSERT_TRUE(start_bench(2)) << log();
  struct Case {
    Request printer;
    int code;
  };
  // The codes are 85 for the printer, 84 for the stock or the page length and 123 for the widths.
  // Several cases break two rules at once, so the code shows which check comes first. In the
  // truncation case 9999.9 reads as 9999 and 7.6 as stock 7, so both pass. Then the compressed
  // width of 131 fails before the 30 lines are looked at.
  const Case cases[] = {
      {{{kStock, "7"}, {kPrintCmd, "66"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}, {kPrintCmd, "132"}}, 85},  // none
      {{{kPrinter, "10000"}, {kStock, "7"}}, 85},
      {{{kPrinter, "0"}, {kStock, "99"}}, 85},  // the printer before the stock
      {{{kPrinter, "1"}, {kStock, "0"}}, 84},
      {{{kPrinter, "9999.9"}, {kStock, "7.6"}, {kPrintCmd, "30"}, {kPrintCmd, "0"}, {kPrintCmd, "80"},
        {kPrintCmd, "131"}},
       123},  // truncated numbers; widths before the page length
      {{{kPrinter, "1"}, {kStock, "7"}, {kPrintCmd, "30"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}, {kPrintCmd, "132"}},
       84},   // too few lines
      {page_printer("7"), 3},  // suits; the request names no day
  };
  for (const Case& c : cases) {
    Reply reply = ask_one(print_request("TFRAMEUPS.1", c.printer));
    EXPECT_EQ(code_of(reply), c.code) << value_of(c.printer, kPrinter);
  }
  // A query runs as a question: it answers True or False in a value token and prints nothing. The
  // format's name is in small letters here to show that case does not matter.
  Reply yes = ask_one({{kQuery, ""}, {kPrint, ""}, {kFormat, "tframeups.1"}, {kPrinter, "1"}, {kStock, "7"},
                       {kPrintCmd, "66"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}, {kPrintCmd, "132"}});
  EXPECT_EQ(value_of(yes, kValue), "True");
  // Without a printer token the number reads as 0, which is no valid printer.
  Reply no = ask_one({{kQuery, ""}, {kPrint, ""}, {kFormat, "TFRAMEUPS.1"}, {kStock, "7"}});
  EXPECT_EQ(value_of(no, kValue), "False");
}

TEST_F(UpsBench, ADayListingInPagesAndTheShippersClosedDays) {
  std::vector<TransactionItemPtr> packages;
  // Twenty-five packages are enough to fill one page and start a second. The extra 5 in the weight
  // makes all three decimals visible: package 19 weighs 19005 and prints as 19.005.
  for (int32_t msn = 1; msn <= 25; ++msn) {
    char name[32];
    std::snprintf(name, sizeof name, "Consignee %d", msn);
    packages.push_back(package_item(bytes_of(ups_package(msn, name, msn * 1000 + 5))));
  }
  const std::string first = write_closed_day(2, kShipper, 0, std::move(packages));
  std::vector<TransactionItemPtr> second_day;
  second_day.push_back(package_item(bytes_of(ups_package(30, "Later", 2000))));
  const std::string second = write_closed_day(2, kShipper, 1, std::move(second_day));
  // A day without packages is still listed, but printing it is refused further down.
  const std::string empty = write_closed_day(2, kShipper, 2, {});
  write_closed_day(2, 8, 0, {});  // another shipper's
  write_closed_day(9, kShipper, 0, {});  // the other carrier's
  write_transactions(2, {});
  ASSERT_TRUE(start_bench(2)) << log();

  Reply days = ask_one({{kList, ""}, {kPrint, ""}, {kFormat, "TFRAMEUPS.1"}, {kShipperToken, "7"}});
  EXPECT_EQ(code_of(days), 0);
  // The other shipper's day and the other carrier's must be missing, and the rest come in order of
  // their sequence.
  EXPECT_EQ(values_of(days, kId), (std::vector<std::string>{first, second, empty}));
  ASSERT_EQ(values_of(days, kName).size(), 3u);
  // The sequence counts from 0 and the printed number from 1, so the day with sequence 1 shows #2.
  EXPECT_NE(value_of(days, kName, 1).find(" #2"), std::string::npos) << value_of(days, kName, 1);
  // Shipper 5 is not in the table, so the answer is code 148, not an empty list.
  Reply unknown = ask_one({{kList, ""}, {kPrint, ""}, {kFormat, "TFRAMEUPS.1"}, {kShipperToken, "5"}});
  EXPECT_EQ(code_of(unknown), 148);
  // A format that has no days to offer answers with success and an empty list.
  Reply no_days = ask_one({{kList, ""}, {kPrint, ""}, {kFormat, "TFRAMEUPS.2"}, {kShipperToken, "7"}});
  EXPECT_EQ(code_of(no_days), 0);
  EXPECT_TRUE(values_of(no_days, kId).empty());

  Request print = print_request("TFRAMEUPS.1", page_printer("7"));
  print.push_back({kId, first});
  // Both requests go over one connection, since the second asks for the rest of the document the
  // first one began. The replies are saved together so that the reader script sees all the pages.
  std::vector<Reply> batches = ask({print, {{kMore, ""}}}, "pages.json");
  ASSERT_EQ(batches.size(), 2u);
  for (const Reply& batch : batches) EXPECT_EQ(code_of(batch), 0) << ::testing::PrintToString(batch);
  std::string pages;
  // The script turns the saved batches into one list of pages, with the commands written as <cmd
  // n>, so the checks below can search plain text.
  ASSERT_EQ(check("page_reader.py", {"--width", "132", "--margin", "2", "--commands", "1,6", saved("pages.json")}, &pages),
            0)
      << pages;
  // 20 lines a page: the head and 19 packages, then the rest; the closing new page alone.
  const std::string head = "TEST DAY LISTING" + std::string(132 - 16 - 9, ' ') + "PAGE ";
  EXPECT_NE(pages.find("[\"<cmd 1>\", \"<cmd 6>\", \"" + head + "1\", \"        1  Consignee 1"), std::string::npos)
      << pages;
  // Looks for the break itself: package 19 ends the first page, and the second opens with both
  // commands and its own head. The six packages left over follow there.
  EXPECT_NE(pages.find("\"       19  Consignee 19                         19.005\"], [\"<cmd 1>\", \"<cmd 6>\", \"" +
                       head + "2\""),
            std::string::npos)
      << pages;
  EXPECT_NE(pages.find("25.005\"], [\"<cmd 1>\"]]"), std::string::npos) << pages;
  // The last batch ended the document: another MORE finds none, and the spool pages are gone.
  EXPECT_EQ(code_of(ask_one({{kMore, ""}})), 3);
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));

  struct Case {
    std::string id;
    int code;
  };
  // The day without packages gives 180. The transactions file, a name that is no day and a request
  // without an id all give 3.
  const Case refused[] = {{empty, 180}, {"TRANS.$", 3}, {"nonsense", 3}, {"", 3}};
  for (const Case& c : refused) {
    Request request = print_request("TFRAMEUPS.1", page_printer("7"));
    if (!c.id.empty()) request.push_back({kId, c.id});
    EXPECT_EQ(code_of(ask_one(request)), c.code) << c.id;
  }
  // The other carrier's day is not one of this carrier's.
  char dhl_day[32];
  // The name is built as the DHL day written above was, so the file does exist and only its
  // carrier is wrong.
  ASSERT_GT(trn_file_name(dhl_day, sizeof dhl_day, kTrnCloseOutFile, "", 9, static_cast<int32_t>(kDay), kShipper, 0),
            0);
  Request other = print_request("TFRAMEUPS.1", page_printer("7"));
  other.push_back({kId, dhl_day});
  EXPECT_EQ(code_of(ask_one(other)), 3);
  // The refused requests must not leave spool pages behind either.
  EXPECT_TRUE(std::filesystem::is_empty(work() / "spool" / "fmtbench"));
}

TEST_F(UpsBench, ACodTagIsOneBatchForAPackageWithCod) {
  std::vector<TransactionItemPtr> packages;
  UpsPackageRecord cod = ups_package(11, "Marlow Garden Supply", 3000);
  cod.cod_amount = -1234;  // a refund shows its sign once
  packages.push_back(package_item(bytes_of(cod)));
  packages.push_back(package_item(bytes_of(ups_package(12, "No Collect", 3000))));
  // This package has a COD amount, so only its shipper, which is not in the table, can be the
  // reason for the refusal.
  UpsPackageRecord stranger = ups_package(13, "Stranger", 1000);
  stranger.cod_amount = 500;
  stranger.shipper_id = 5;
  packages.push_back(package_item(bytes_of(stranger)));
  write_transactions(2, std::move(packages));
  ASSERT_TRUE(start_bench(2)) << log();

  Request tag = print_request("TFRAMEUPS.2", page_printer("1005"));
  tag.push_back({kMsn, "11"});
  Reply reply = ask_one(tag);
  EXPECT_EQ(code_of(reply), 0);
  // Keeps the printing tokens and the MORE token. As the expected list has no MORE, the comparison
  // also proves that the tag came as a single batch.
  Reply printed;
  for (const Item& item : reply)
    if (item.first == kPrintCmd || item.first == kData || item.first == kMore) printed.push_back(item);
  EXPECT_EQ(printed, (Reply{{kPrintCmd, "1"},
                          {kData, "COLLECT ON DELIVERY"},
                          {kData, "Kestrel Outfitters"},
                          {kData, "Marlow Garden Supply"},
                          {kData, "AMOUNT -12.34"},
                          {kData, "TRACKING 1Z999AA10000000011"}}));
  struct Case {
    const char* msn;
    int code;
  };
  // In turn: a package without COD, a number no package has, a request without a number, and a
  // package whose shipper is unknown.
  const Case cases[] = {{"12", 180}, {"99", 35}, {nullptr, 3}, {"13", 148}};
  for (const Case& c : cases) {
    Request request = print_request("TFRAMEUPS.2", page_printer("1005"));
    if (c.msn != nullptr) request.push_back({kMsn, c.msn});
    EXPECT_EQ(code_of(ask_one(request)), c.code) << (c.msn ? c.msn : "no MSN");
  }
}

TEST_F(UpsBench, BundleLabelsFollowTheShipmentWalk) {
  std::vector<TransactionItemPtr> packages;
  // Packages 21 to 23 share bundle 5, and 24 lies in bundle 6, so a walk that ran too far would
  // print a fourth label.
  for (int32_t msn : {21, 22, 23, 24}) {
    UpsPackageRecord record = ups_package(msn, "Bundle", 1000, msn == 24 ? 6 : 5);
    // Gives the total printed after OF. No record sets a position of its own, so the 1, 2 and 3 in
    // the labels show the order of the walk.
    record.package_m = 3;
    packages.push_back(package_item(bytes_of(record)));
  }
  write_transactions(2, std::move(packages));
  ASSERT_TRUE(start_bench(2)) << log();
  // The request names only printer 10 and no stock or widths, and the labels print all the same,
  // unlike the page documents above.
  Request labels = print_request("TFRAMEUPS.3", {{kPrinter, "10"}});
  labels.push_back({kBundle, "5"});
  Reply reply = ask_one(labels);
  EXPECT_EQ(code_of(reply), 0);
  EXPECT_EQ(values_of(reply, kData), (std::vector<std::string>{"1 OF 3 1Z999AA10000000021", "2 OF 3 1Z999AA10000000022",
                                                                "3 OF 3 1Z999AA10000000023"}));
  // A bundle that no package belongs to gives 35, and a request without a bundle gives 3.
  Request unknown = print_request("TFRAMEUPS.3", {{kPrinter, "10"}, {kBundle, "77"}});
  EXPECT_EQ(code_of(ask_one(unknown)), 35);
  EXPECT_EQ(code_of(ask_one(print_request("TFRAMEUPS.3", {{kPrinter, "10"}}))), 3);
}

TEST_F(UpsBench, GridPagesThroughTheBench) {
  write_transactions(2, {});
  ASSERT_TRUE(start_bench(2)) << log();
  // One grid with its input and what must be left on the page. A field is given as row, column,
  // width, kind, decimals, alignment, zero fill and value, in the order grid_put takes them.
  struct Case {
    int rows, columns;
    std::vector<std::string> fields;  // as the grid module takes them
    std::vector<std::string> marks;
    std::vector<std::string> expected;  // row:column:width:text for the checker
    std::vector<std::string> expected_marks;
  };
  // The cases cover an empty grid, a text cut to its width, one clipped at the right edge, and
  // fields outside the grid that must vanish. Numbers follow: 42 with zero fill gives 00042, and
  // 1234 with two decimals, right-aligned in 8, gives three blanks and 12.34. Then come two marks
  // on one row, which keep their order.
  const Case cases[] = {
      {3, 5, {}, {}, {}, {}},
      {3, 10, {"2|4|5|1|0|1|0|ABCDEFG"}, {}, {"2:4:5:ABCDE"}, {}},
      {3, 10, {"2|8|5|1|0|1|0|ABCDEFG"}, {}, {"2:8:3:ABC"}, {}},
      {3, 10, {"2|11|5|1|0|1|0|ABCDEFG", "4|1|5|1|0|1|0|ABCDEFG"}, {}, {}, {}},
      {3, 10, {"1|1|5|2|0|3|1|42", "2|1|8|3|2|3|0|1234", "3|1|8|3|2|3|0|-1234"}, {},
       {"1:1:5:00042", "2:1:8:   12.34", "3:1:8:  -12.34"}, {}},
      {2, 10, {"1|1|3|1|0|1|0|abc"}, {"1|7", "1|2"}, {"1:1:3:abc"}, {"1:7", "1:2"}},
      {2, 10, {}, {"2|1", "2|1", "2|1", "2|1", "2|1", "2|1", "2|1", "2|1", "2|1", "2|1", "1|9"}, {},
       {"2:1", "2:1", "2:1", "2:1", "2:1", "2:1", "2:1", "2:1", "2:1", "2:1"}},  // the eleventh is dropped
  };
  int n = 0;
  for (const Case& c : cases) {
    Request request = print_request("TFRAMEUPS.4", {{kPrinter, "1"}, {kStock, "1000"}});
    // The tokens that carry a stock's length and width in a description carry the number of rows
    // and columns here.
    request.push_back({53, std::to_string(c.rows)});
    request.push_back({89, std::to_string(c.columns)});
    for (const std::string& field : c.fields) request.push_back({9001, field});
    for (const std::string& mark : c.marks) request.push_back({9002, mark});
    // Each case saves its reply under its own number, so the files do not overwrite one another
    // within the test.
    const std::string file = "grid" + std::to_string(n++) + ".json";
    Reply reply = ask_one(request, file);
    ASSERT_EQ(code_of(reply), 0);
    // No MORE token is present, so the whole grid came in one batch.
    EXPECT_EQ(value_of(reply, kMore), "<none>");
    std::vector<std::string> arguments{"--rows", std::to_string(c.rows), "--columns", std::to_string(c.columns)};
    for (const std::string& mark : c.expected_marks) arguments.insert(arguments.end(), {"--mark", mark});
    arguments.push_back(saved(file));
    // The options come first, then the saved file, then the expected fields. With no fields given,
    // the checker is still run on the empty page.
    arguments.insert(arguments.end(), c.expected.begin(), c.expected.end());
    std::string faults;
    EXPECT_EQ(check("grid_checker.py", arguments, &faults), 0) << "case " << n - 1 << ": " << faults;
  }
}

// Has the same two working modules as the UPS fixture but a single shipper, written as a DHL
// record. The table's record size has to match that type.
class DhlBench : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    if (HasFatalFailure()) return;
    add_modules({"TFRAMEUPS", "TFRAMEDHL"});
    write_shippers({shipper_bytes(dhl_shipper(kShipper, "Kestrel Outfitters"))}, sizeof(foundation::DhlShipperRecord));
  }
};

TEST_F(DhlBench, AnAirbillOnTheFormForItsPackages) {
  std::vector<TransactionItemPtr> packages;
  TransactionItemPtr first = package_item(bytes_of(dhl_package(31, 2500, 120)));
  ExportDetailData detail{};
  // Longer than one 30-character line of the form, so the test sees where it is broken.
  std::snprintf(detail.package_description, sizeof detail.package_description,
                "Replacement gauges and spare valve assemblies for laboratory use");
  add_child(*first, kItemTypeExportDetail, &detail, sizeof detail);
  CommodityLineData line{};
  std::snprintf(line.harmonized_code, sizeof line.harmonized_code, "9026.20.4000");
  add_child(*first, kItemTypeCommodityLine, &line, sizeof line);
  packages.push_back(std::move(first));
  packages.push_back(package_item(bytes_of(dhl_package(32, 1250, 80))));
  foundation::DhlPackageRecord listed = dhl_package(33, 1000, 0);
  // This flag alone makes package 33 unfit for the airbill, which is refused with 180 below.
  listed.piece_listing = 1;
  packages.push_back(package_item(bytes_of(listed)));
  write_transactions(9, std::move(packages));
  ASSERT_TRUE(start_bench(9)) << log();

  Reply documents = ask_one({{kEnum, ""}, {kDocument, ""}});
  // Only the DHL module's document is offered, though the UPS module lies beside it.
  EXPECT_EQ(values_of(documents, kId), std::vector<std::string>{"45"});

  Request airbill = print_request("TFRAMEDHL.1", page_printer("9001"));
  // One airbill covers two packages. Their order counts, because the airbill number on the form is
  // that of the first.
  airbill.push_back({kMsn, "31"});
  airbill.push_back({kMsn, "32"});
  Reply reply = ask_one(airbill, "airbill.json");
  ASSERT_EQ(code_of(reply), 0);
  std::string faults;
  // The form adds up both packages: 2 pieces, 2500 and 1250 as 3.750, and the values 120 and 80 as
  // 200. The description breaks between words, since adding valve to the first line or laboratory
  // to the second would exceed 30 characters. What is left of it is not expected, and the
  // commodity code follows on row 12.
  EXPECT_EQ(check("grid_checker.py",
                  {"--rows", "16", "--columns", "80", "--mark", "1:1", "--mark", "16:2", saved("airbill.json"),
                   "1:60:11:4000000031", "3:3:30:Kestrel Outfitters", "3:40:10:950000016", "4:40:4:ORD",
                   "6:3:29:Harrow Instruments Ltd", "7:3:29:P. Okafor", "7:40:21:44 20 7946 0018", "8:3:4:LHR",
                   "8:40:4:0002", "8:50:10:     3.750", "8:65:8:     200",
                   "10:3:30:Replacement gauges and spare", "11:3:30:valve assemblies for", "12:3:15:9026.20.4000"},
                  &faults),
            0)
      << faults;

  struct Case {
    Request msns;
    int code;
  };
  // One unknown package refuses the whole airbill, even though the first one exists. A package
  // with a piece listing gives 180, and a request without packages gives 3.
  const Case cases[] = {
      {{{kMsn, "31"}, {kMsn, "99"}}, 35},
      {{{kMsn, "33"}}, 180},
      {{}, 3},
  };
  for (const Case& c : cases) {
    Request request = print_request("TFRAMEDHL.1", page_printer("9001"));
    request.insert(request.end(), c.msns.begin(), c.msns.end());
    EXPECT_EQ(code_of(ask_one(request)), c.code);
  }
  // The stock list first, then the widths, then the page length.
  EXPECT_EQ(code_of(ask_one(print_request("TFRAMEDHL.1", page_printer("9002")))), 84);
  // Both the width of 79 and the 20 lines are too small here, so code 123 shows that the widths
  // are checked first.
  EXPECT_EQ(code_of(ask_one(print_request("TFRAMEDHL.1", {{kPrinter, "1"}, {kStock, "9003"}, {kPrintCmd, "20"},
                                                             {kPrintCmd, "0"}, {kPrintCmd, "79"}}))),
            123);
  // The stock and the widths pass now, so the 41 lines alone are to blame and the code is 84.
  EXPECT_EQ(code_of(ask_one(print_request("TFRAMEDHL.1", {{kPrinter, "1"}, {kStock, "9003"}, {kPrintCmd, "41"},
                                                             {kPrintCmd, "0"}, {kPrintCmd, "80"}}))),
            84);
}

}  // namespace
}  // namespace bench_test
