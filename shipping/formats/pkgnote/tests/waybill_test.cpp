// The UPS waybill through the document bench: the form read back by the frame's grid checker at
// the field table's places on both stocks, the column shift and the form advance by printer, the
// summary's referral wording, and the requests it refuses.
#include <map>
#include <string>
#include <vector>

#include "shipment_bench.h"

namespace shipment_bench {
namespace {

// Prints shipments through a running document bench and compares the replies with expected places
// on the page. The fixture writes five packages in four bundles before each test; a test sends
// print requests naming a bundle and takes the form from the reply. The form of the two-package
// bundle goes as a whole to an outside checker script, while the letter and agent forms are
// compared cell by cell. Refused requests are compared by reply code alone, and the last test
// starts the bench again with other shippers over the same packages.
constexpr int32_t kShipment = 900;
constexpr int32_t kDomestic = 901;
constexpr int32_t kLetter = 902;
constexpr int32_t kAgent = 903;

// Field places as the table gives them, before the shift.
struct Field {
  // Row and column count from 1, as cell() reads them: row 1, column 2 is the second character of
  // the first row.
  int row, column, width;
  std::string text;
};

// Only the blanks in front are added, and an odd blank falls to the right: "181.00" in 12 gets
// three in front, "2" in 6 gets two of its five. A text as wide as the field or wider comes back
// unchanged.
std::string centred(const std::string& text, size_t width) {
  return std::string(text.size() < width ? (width - text.size()) / 2 : 0, ' ') + text;
}

// Two packages of different goods: the first with Saturday delivery and the export declaration
// (related parties), the second with instructions of its own.
std::vector<Package> shipments() {
  // The totals in kParties take in both packages: weights 2500 + 1250 = 3750 are expected as 4,
  // billable weights 3000 + 2000 as 5, and declared values 120 + 80 as 200.
  Package first{london_package(51, kShipment, 2, 2500)};
  first.record.billable_weight = 3000;
  first.record.declared_value = 120;
  first.record.document = 1;
  first.record.satdel = 1;
  first.record.paytype = 1;
  SHIP_SET(first.record.rcpacct, "R778899");
  // Customs values are in hundredths: 15050 here and 3050 on the second package make the 181.00 of
  // the form. The instructions are longer than their field of 21, so the stock tables expect only
  // "Deliver to loading".
  ExportDetailData detail = export_detail(15050, "Replacement gauges and spare valve assemblies", "Deliver to loading dock B");
  detail.sed_type = 3;
  detail.related = 1;
  first.details.push_back(detail);
  first.lines.push_back(commodity(1500, 1001, "Pressure gauge", "9026.20.4000"));

  Package second{london_package(52, kShipment, 2, 1250)};
  second.record.billable_weight = 2000;
  second.record.declared_value = 80;
  second.record.document = 1;
  second.details.push_back(export_detail(3050, "Spare valve assemblies", "Call before delivery"));
  second.lines.push_back(commodity(2000, 625, "Valve assembly", "8481.90"));

  Package domestic{london_package(61, kDomestic, 1, 1000)};
  // The address stays in London, so the service is what sets this package apart from the others;
  // its waybill is expected to be refused with 180.
  domestic.record.service = 1;

  // One letter of one description, billed to a third party, the shipper's own export papers.
  Package letter{london_package(71, kLetter, 1, 400)};
  letter.record.pkg_type = kUpsPkgLetter;
  letter.record.paytype = 2;
  letter.record.tpb = 1;
  letter.parties.push_back(third_party("Rhein Messtechnik GmbH", "X9Y8Z7"));
  // A customs value of zero is expected on the form as 0.00, not as an empty field.
  ExportDetailData letter_detail = export_detail(0, "Calibration certificates for gauges", "");
  letter_detail.sed_type = 1;
  letter.details.push_back(letter_detail);

  Package agent{london_package(81, kAgent, 1, 1000)};
  agent.record.paytype = 6;
  ExportDetailData agent_detail = export_detail(500, "Gauge", "");
  // Each sed_type used here marks a box of its own, on the old stock row 16 for 1 (the letter),
  // row 17 for 2 and row 18 for 3 (the first package).
  agent_detail.sed_type = 2;
  agent.details.push_back(agent_detail);
  return {first, second, domestic, letter, agent};
}

// What both stocks print of the two-package shipment, apart from the stock's own places.
const std::vector<Field> kParties = {
    {1, 2, 15, "A12B34"},           {1, 17, 19, "36-4410027"},     {3, 2, 15, "Dana Whitfield"},
    {3, 17, 19, "312-555-0144"},    {5, 2, 34, "Kestrel Outfitters"}, {6, 2, 34, "400 Canal Street"},
    {7, 2, 34, "Chicago, IL  60606"}, {10, 23, 13, "United States"}, {12, 2, 15, "R778899"},
    {12, 17, 19, "GB123456789"},    {14, 2, 15, "P. Okafor"},      {14, 17, 19, "44 20 7946 0018"},
    {16, 2, 34, "Harrow Instruments Ltd"}, {17, 2, 34, "12 Wharf Road"}, {18, 2, 34, "London"},
    {19, 2, 34, "N1 7GR"},          {21, 23, 13, "United Kingdom"}, {7, 37, 3, "XXX"},
    {8, 37, 3, "XXX"},              {17, 37, 6, centred("2", 6)},   {17, 43, 7, centred("4", 7)},
    {17, 50, 7, centred("5", 7)},   {17, 57, 4, "901"},            {19, 37, 19, "See Commercial"},
    {20, 37, 19, "Invoice"},        {19, 58, 1, "X"},              {23, 37, 12, centred("181.00", 12)},
    {23, 49, 12, centred("200", 12)}};

// The second package's instructions stand before the first's, below the Saturday line. The two
// commodity codes differ, so "See Com Inv" takes the place of a code, while the EAR99 and NLR that
// both lines share are printed.
const std::vector<Field> kOldStock = {
    {24, 28, 1, "X"},  {25, 38, 23, "INV-5521"}, {27, 38, 23, "PO 88"}, {31, 63, 8, "8/21/04"},
    {10, 62, 21, "Saturday Delivery"}, {11, 62, 21, "Call before delivery"}, {12, 62, 21, "Deliver to loading"},
    {18, 62, 1, "X"}, {20, 62, 12, "See Com Inv"}, {20, 74, 9, "EAR99"}, {22, 62, 21, "NLR, 8/21/04"},
    {24, 63, 1, "X"}, {24, 69, 14, "Germany"}, {26, 69, 14, "United Kingdom"}};

// The texts are those of kOldStock at other places, so a changed value has to be changed in both
// tables.
const std::vector<Field> kNewStock = {
    {24, 29, 1, "X"},  {26, 38, 23, "INV-5521"}, {28, 38, 23, "PO 88"}, {29, 63, 8, "8/21/04"},
    {7, 62, 21, "Saturday Delivery"}, {8, 62, 21, "Call before delivery"}, {9, 62, 21, "Deliver to loading"},
    {17, 79, 1, "X"}, {19, 62, 12, "See Com Inv"}, {19, 74, 9, "EAR99"}, {21, 62, 21, "NLR, 8/21/04"},
    {24, 68, 1, "X"}, {23, 62, 21, "United Kingdom"}, {31, 37, 24, "Germany"}};

// The rows of a form: the 153 items of the reply.
std::vector<std::string> rows_of(const Reply& reply) {
  // The order of the items is the only row number there is: the nth item is row n, and an empty
  // item still counts as a row.
  std::vector<std::string> rows;
  for (const Item& item : reply)
    if (item.first == kData) rows.push_back(item.second);
  return rows;
}
// A missing row gives a text that equals no expected field, so a form that is too short fails even
// where blanks are expected.
std::string cell(const std::vector<std::string>& rows, int row, int column, int width) {
  if (row < 1 || static_cast<size_t>(row) > rows.size()) return "<no row>";
  std::string text = rows[static_cast<size_t>(row) - 1];
  // The resize both fills a short row with blanks and cuts off what follows the cell: for column 2
  // and width 15 the row becomes 16 long, and the substr from index 1 leaves exactly 15.
  text.resize(static_cast<size_t>(column - 1 + width), ' ');
  return text.substr(static_cast<size_t>(column - 1));
}
// The print commands before the first row.
std::vector<std::string> advance_of(const Reply& reply) {
  std::vector<std::string> codes;
  for (const Item& item : reply) {
    // Stopping here keeps commands after the form, such as its closing new page, out of the
    // advance.
    if (item.first == kData) break;
    if (item.first == kPrintCmd) codes.push_back(item.second);
  }
  return codes;
}

class WaybillBench : public ShipmentBench {
 protected:
  void SetUp() override {
    ShipmentBench::SetUp();
    // A failed ASSERT in the base set-up leaves only that function, so without this test the bench
    // would be started on a half-made fixture.
    if (HasFatalFailure()) return;
    start({"PKGNOTE"}, shipments());
  }

  // The form of the reply held by the grid checker against the fields shifted by shift, after
  // the advance and before a new form.
  void check_form(const Reply& reply, int shift, const std::vector<std::string>& advance,
                  const std::vector<std::vector<Field>>& tables) {
    // Just the rows and print commands go to the checker, in their order in the reply, because the
    // marks are placed by the row they stand before.
    Reply printed;
    for (const Item& item : reply)
      if (item.first == kData || item.first == kPrintCmd) printed.push_back(item);
    save_batches(saved("form.json"), {printed});
    std::vector<std::string> arguments{"--rows", "31", "--columns", "100"};
    // One mark is passed for each command expected ahead of row 1, so 18 codes give 18 marks
    // "1:2". The mark "32:1" is the new page after the last of the 31 rows.
    for (const std::string& code : advance) arguments.insert(arguments.end(), {"--mark", "1:" + code});
    arguments.insert(arguments.end(), {"--mark", "32:1", saved("form.json")});
    // A field becomes row:column:width:text with the shift added to the column: the account at 1,
    // 2 is passed as "1:4:15:A12B34" when the shift is 2.
    for (const auto& table : tables)
      for (const Field& f : table)
        arguments.push_back(std::to_string(f.row) + ":" + std::to_string(f.column + shift) + ":" +
                            std::to_string(f.width) + ":" + f.text);
    std::string faults;
    EXPECT_EQ(check("grid_checker.py", arguments, &faults), 0) << "shift " << shift << ": " << faults;
  }
};

TEST_F(WaybillBench, TheShipmentOnBothStocksShiftedOnlyOnTheOldStockOfPrinters1And8) {
  struct Case {
    const char* printer;
    const char* stock;
    int shift;
    const std::vector<Field>* stock_fields;
    size_t advance;
  };
  // Printer 5 on stock 1008 has no shift, and neither has printer 8 or 1 on stock 1010, so the
  // shift needs both the old stock and the right printer. The advance goes with the printer: 18
  // for printer 8 and 11 for printer 1 on either stock.
  const Case cases[] = {
      {"8", "1008", 2, &kOldStock, 18}, {"1", "1008", 2, &kOldStock, 11}, {"5", "1008", 0, &kOldStock, 14},
      {"8", "1010", 0, &kNewStock, 18}, {"1", "1010", 0, &kNewStock, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("printer ") + c.printer + " stock " + c.stock);
    const Reply reply = ask_one(printer_request("PKGNOTE.1", kShipment, c.printer, c.stock));
    ASSERT_EQ(code_of(reply), 0);
    check_form(reply, c.shift, std::vector<std::string>(c.advance, "2"), {kParties, *c.stock_fields});
  }
}

TEST_F(WaybillBench, AnotherPrinterStartsTheFormWithOneNewPage) {
  for (const char* printer : {"3", "9999"}) {
    const Reply reply = ask_one(printer_request("PKGNOTE.1", kShipment, printer, "1010"));
    ASSERT_EQ(code_of(reply), 0) << printer;
    // The whole list is compared, so a line advance sent besides the new page would fail too.
    EXPECT_EQ(advance_of(reply), (std::vector<std::string>{"1"})) << printer;
    EXPECT_EQ(rows_of(reply).size(), 31u);
    // Six characters of account and nine blanks fill the cell of 15; shifted by 2, it would begin
    // with blanks.
    EXPECT_EQ(cell(rows_of(reply), 1, 2, 15), "A12B34         ") << "no shift";
  }
}

TEST_F(WaybillBench, ALetterOfOneDescriptionBilledToAThirdParty) {
  struct Case {
    const char* stock;
    std::vector<Field> fields;
  };
  // Old stock breaks the description at blanks to 19 characters: "Calibration certificates" is 24
  // long, so the second word starts the next row, and "gauges" goes to a third. With the
  // description printed, the box at 19, 58 stays empty. New stock has 17 columns for the third
  // party and so loses "GmbH".
  const Case cases[] = {
      {"1008",
       {{17, 43, 7, centred("LTR", 7)}, {17, 50, 7, ""}, {19, 37, 19, "Calibration"}, {20, 37, 19, "certificates for"},
        {21, 37, 19, "gauges"}, {19, 58, 1, " "}, {24, 6, 1, "X"}, {29, 1, 35, "Rhein Messtechnik GmbH"},
        {31, 1, 20, "Germany"}, {31, 22, 14, "X9Y8Z7"}, {16, 62, 1, "X"}, {23, 37, 12, centred("0.00", 12)}}},
      {"1010",
       {{17, 43, 7, centred("LTR", 7)}, {17, 50, 7, ""}, {24, 6, 1, "X"}, {29, 2, 1, "X"},
        {29, 19, 17, "Rhein Messtechnik"}, {31, 1, 20, "X9Y8Z7"}, {13, 79, 1, "X"}, {31, 37, 24, "See Comm Inv"}}},
  };
  for (const Case& c : cases) {
    const Reply reply = ask_one(printer_request("PKGNOTE.1", kLetter, "5", c.stock));
    ASSERT_EQ(code_of(reply), 0) << c.stock;
    // The expected text is filled with blanks to its field, so leftovers behind it are found. No
    // text in the table may be longer than its width, since the subtraction is unsigned.
    const std::vector<std::string> rows = rows_of(reply);
    for (const Field& f : c.fields)
      EXPECT_EQ(cell(rows, f.row, f.column, f.width), f.text + std::string(f.width - f.text.size(), ' '))
          << c.stock << " row " << f.row << " column " << f.column;
  }
}

TEST_F(WaybillBench, AnAgentsExportPapersShowTheAuthorization) {
  struct Case {
    const char* stock;
    std::vector<Field> fields;
  };
  // The authorization AGENT4417X is cut to its 8 columns. The blank cells include the boxes that
  // sed_type 1 and 3 mark on the same stock, and on 1010 also 17, 62, where 1008 has its mark for
  // type 2.
  const Case cases[] = {
      {"1008", {{24, 1, 1, "X"}, {17, 62, 1, "X"}, {17, 75, 8, "AGENT441"}, {16, 62, 1, " "}, {18, 62, 1, " "}}},
      {"1010", {{24, 1, 1, "X"}, {15, 71, 8, "AGENT441"}, {17, 62, 1, " "}, {13, 79, 1, " "}, {17, 79, 1, " "}}},
  };
  for (const Case& c : cases) {
    const Reply reply = ask_one(printer_request("PKGNOTE.1", kAgent, "5", c.stock));
    ASSERT_EQ(code_of(reply), 0) << c.stock;
    const std::vector<std::string> rows = rows_of(reply);
    for (const Field& f : c.fields)
      EXPECT_EQ(cell(rows, f.row, f.column, f.width), f.text) << c.stock << " row " << f.row << " column " << f.column;
  }
}

TEST_F(WaybillBench, RefusedRequestsAndTheStocks) {
  struct Case {
    Request request;
    int code;
  };
  // Bundle 0 makes printer_request leave out the 304 item, so 3 is the reply to a request without
  // a shipment, while 999 is sent but no package carries it. The other cases fail by service,
  // stock or printer number.
  const Case cases[] = {
      {printer_request("PKGNOTE.1", 0, "1", "1008"), 3},
      {printer_request("PKGNOTE.1", 999, "1", "1008"), 35},
      {printer_request("PKGNOTE.1", kDomestic, "1", "1008"), 180},
      {printer_request("PKGNOTE.1", kShipment, "1", "1009"), 84},
      {printer_request("PKGNOTE.1", kShipment, "1", "0"), 84},
      {printer_request("PKGNOTE.1", kShipment, "10001", "1008"), 85},
      {printer_request("PKGNOTE.1", kShipment, "0", "1008"), 85},
  };
  for (const Case& c : cases) EXPECT_EQ(code_of(ask_one(c.request)), c.code) << c.code;

  const Reply stocks = ask_one({{kEnum, ""}, {kStock, ""}});
  // The lists are in the same order, so the first entry of each belongs to 1008 and the second to
  // 1010.
  EXPECT_EQ(values_of(stocks, kId), (std::vector<std::string>{"1008", "1010"}));
  EXPECT_EQ(values_of(stocks, kName), (std::vector<std::string>{"UPS Waybill (9/93)", "UPS Waybill (2/95)"}));
  EXPECT_EQ(values_of(stocks, 177), (std::vector<std::string>{"UPS Waybill 9/93", "UPS Waybill 2/95"}));
  EXPECT_EQ(values_of(stocks, 53), (std::vector<std::string>{"6.000", "6.000"}));
  EXPECT_EQ(values_of(stocks, 89), (std::vector<std::string>{"9.000", "9.000"}));
}

TEST_F(WaybillBench, ShippersWithoutWaybills) {
  // Each case starts from a full international shipper with one field changed, so the second does
  // not carry the first one's missing option.
  for (const RefusedShipper& r : refused_shippers()) {
    restart(r.shipper);
    // restart() asserts inside its own function; this ends the test instead of asking a bench that
    // did not start.
    if (HasFatalFailure()) return;
    EXPECT_EQ(code_of(ask_one(printer_request("PKGNOTE.1", kShipment, "1", "1008"))), r.code);
  }
}

}  // namespace
}  // namespace shipment_bench
