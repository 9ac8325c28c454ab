// DHL airbills through the document bench: one form per airbill number, read back at the field
// table's positions by the bench's grid checker, on the plain and the pre-addressed stock.
#include <string>
#include <vector>

#include "dhl_bench.h"

namespace dhl_bench {
namespace {

using foundation::DhlPackageRecord;

// Prints airbills on the bench and checks where each field lands, and what a request the form
// cannot serve returns. Both tests call write_packages before start_bench, with the same day
// number 9 in each, then send requests by msn. check_forms cuts a reply into pages and hands each
// to the grid checker with its expected fields. Those expectations are built from the constant
// lists further down, whose entries read row:column:width:text, and whose sums must follow the
// amounts set in write_packages.
class ExpformBench : public DhlDocumentBench {
 protected:
  void SetUp() override {
    DhlDocumentBench::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this test
    // the modules would be added to a bench that failed to come up.
    if (HasFatalFailure()) return;
    add_modules({"EXPFORM"});
  }

  // Three packages of two airbills: a letter alone, and two dutiable packages whose commodity
  // codes differ.
  void write_packages() {
    std::vector<TransactionItemPtr> packages;
    // Long enough to wrap in the 30-column field: "valve assemblies for" is 20 characters, and "
    // laboratory" would make it 31, so the last two words go to a third row.
    const char* description = "Replacement gauges and spare valve assemblies for laboratory use";
    const struct {
      // Weights are in thousandths of a pound and values in cents: 2500 + 1250 prints as 3.75,
      // 12000 + 3050 as 150.50, while the declared 120 + 80 prints as 200.
      int32_t msn, weight, declared, value;
      const char* code;
    } dutiable[] = {{31, 2500, 120, 12000, "9026.20.4000"}, {33, 1250, 80, 3050, "9026.80.0000"}};
    for (const auto& d : dutiable) {
      DhlPackageRecord record = london_package(d.msn, "4000000052", d.weight);
      record.declared_value = d.declared;
      record.duty_paid = 1;
      TransactionItemPtr package = tree(record);
      ExportDetailData detail{};
      detail.customs_value = d.value;
      detail.destination_country = kUnitedKingdom;
      DHL_SET(detail.package_description, description);
      add_child(*package, kItemTypeExportDetail, &detail, sizeof detail);
      CommodityLineData line{};
      DHL_SET(line.harmonized_code, d.code);
      DHL_SET(line.license, "NLR");
      add_child(*package, kItemTypeCommodityLine, &line, sizeof line);
      packages.push_back(std::move(package));
    }
    // The letter's msn 32 lies between 31 and 33, so the two pieces of the other airbill are not
    // neighbours by msn and must be brought together by airbill number.
    DhlPackageRecord letter = london_package(32, "4000000045", 400);
    DHL_SET(letter.reference, "PO 88");
    letter.service = 1;
    letter.packaging = foundation::kDhlPackagingLetter;
    letter.saturday_delivery = 1;
    letter.proof_of_delivery = 1;
    letter.dim_weight = 4;
    letter.length = 10;
    letter.width = 8;
    letter.height = 6;
    packages.push_back(tree(letter));
    // A fourth package, on an airbill of its own and with piece_listing set. Only the refusal with
    // code 180 asks for it.
    DhlPackageRecord listed = london_package(34, "4000000060", 1000);
    listed.piece_listing = 1;
    packages.push_back(tree(listed));
    write_transactions(9, std::move(packages));
  }

  // The forms of a reply, each checked against its fields; marks: the advance's commands.
  void check_forms(const Reply& reply, const std::vector<std::string>& advance,
                   const std::vector<std::vector<std::string>>& forms) {
    const std::vector<Reply> pages = grid_pages(reply, 36);
    // Fatal, because the loop below indexes forms by page number. It leaves check_forms only, not
    // the calling test.
    ASSERT_EQ(pages.size(), forms.size());
    std::vector<std::string> marks = advance;
    // The mark on row 37, one past the form's 36 rows, is the same for each form, so callers pass
    // just the advance.
    marks.push_back("37:1");
    for (size_t n = 0; n < pages.size(); ++n) {
      const std::string file = saved("form" + std::to_string(n) + ".json");
      save_reply(file, pages[n]);
      std::string faults;
      // Not fatal, so a fault in the first form does not hide those of the next; the checker's own
      // findings go into the message.
      EXPECT_EQ(check("grid_checker.py", grid_arguments(36, 80, marks, file, forms[n]), &faults), 0)
          << "form " << n << ": " << faults;
    }
  }
};

// The fields the pre-addressed stock carries already.
const std::vector<std::string> kShipperLetter = {"1:14:14:SPS 4000000045", "3:68:3:ORD"};
// Differs from the letter's list in the airbill number alone.
const std::vector<std::string> kShipperDutiable = {"1:14:14:SPS 4000000052", "3:68:3:ORD"};
const std::vector<std::string> kShipperOwn = {
    "6:2:9:950000016", "8:2:30:Kestrel Outfitters", "12:2:30:400 Canal Street", "13:2:30:Chicago, IL",
    "17:2:15:60606"};

// Keeps the parts in the order given and drops no duplicates.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The fields every form of the London consignee prints, with the shipper's contact and phone.
const std::vector<std::string> kEveryForm = {
    "3:75:3:LHR", "10:2:30:Dana Whitfield", "13:51:1:X", "17:18:14:312-555-0144",
    "20:2:30:Harrow Instruments Ltd", "22:2:30:P. Okafor", "24:2:30:12 Wharf Road", "25:2:30:London",
    "26:2:30:United Kingdom", "29:2:15:N1 7GR", "29:18:14:44 20 7946 001", "35:1:21:SIGNATURE ON MANIFEST",
    "35:25:2:08", "35:28:2:21", "35:31:2:04"};

// A letter prints "XD" and no weight; its dimensions stand with one piece.
const std::vector<std::string> kLetterForm = {
    "6:15:18:PO 88", "6:68:5:1", "9:75:2:XD", "13:35:1:X", "13:67:3: 10", "13:72:3:  8", "13:77:3:  6",
    "16:68:9:        4", "18:35:1:X", "19:35:1:X"};

// Two pieces: their weight, declared values and customs values summed; one description; the
// commodity codes differ.
const std::vector<std::string> kDutiableForm = {
    "6:15:18:PO 5521", "6:68:5:2", "9:68:9:  3.75", "15:35:1:X", "20:54:5:  200",
    "22:35:30:Replacement gauges and spare", "23:35:30:valve assemblies for", "24:35:30:laboratory use",
    "28:35:9:   150.50", "28:50:14:NLR", "30:35:14:See Comm Inv", "30:50:14:United Kingdom", "32:35:14:364410027",
    "34:45:1:X"};

TEST_F(ExpformBench, ThreePackagesOfTwoAirbillsOnBothStocks) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  const Request print = with_msns(print_request("EXPFORM.1", page_printer("9000")), {31, 32, 33});
  Reply reply = ask_one(print);
  ASSERT_EQ(code_of(reply), 0);
  // Sixteen commands, the count the advance test expects for printer "1".
  const std::vector<std::string> advance(16, "1:2");
  // The lower airbill number first.
  check_forms(reply, advance,
              {joined({kShipperLetter, kShipperOwn, kEveryForm, kLetterForm}),
               joined({kShipperDutiable, kShipperOwn, kEveryForm, kDutiableForm})});

  // The msns are given in reverse, yet the same form order is expected: it must come from the
  // airbill numbers and not from the request. The shipper's lists are left out for this stock.
  Reply pre = ask_one(with_msns(print_request("EXPFORM.1", page_printer("9003")), {33, 32, 31}));
  ASSERT_EQ(code_of(pre), 0);
  check_forms(pre, advance, {joined({kEveryForm, kLetterForm}), joined({kEveryForm, kDutiableForm})});
}

TEST_F(ExpformBench, TheAdvanceByPrinterAndRefusedRequests) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  struct Advance {
    const char* printer;
    size_t commands;
    const char* code;
  };
  const Advance advances[] = {{"1", 16, "2"}, {"5", 18, "2"}, {"8", 24, "2"}, {"3", 1, "1"}};
  for (const Advance& a : advances) {
    Reply reply = ask_one(with_msns(print_request("EXPFORM.1", page_printer("9000", a.printer)), {32}));
    ASSERT_EQ(code_of(reply), 0);
    const Reply items = printed(reply);
    size_t commands = 0;
    // Counts only the unbroken run of commands at the head of the reply; the first item of another
    // kind ends it, so later commands do not count.
    while (commands < items.size() && items[commands].first == kPrintCmd) {
      EXPECT_EQ(items[commands].second, a.code) << "printer " << a.printer;
      ++commands;
    }
    EXPECT_EQ(commands, a.commands) << "printer " << a.printer;
  }

  struct Refusal {
    Request request;
    int code;
  };
  // In order: no msn at all; msn 99, which write_packages never writes; the piece-listing package
  // 34 together with 31; stock 9001, absent from the listing below; and printer "10001".
  const Refusal refusals[] = {
      {print_request("EXPFORM.1", page_printer("9000")), 3},
      {with_msns(print_request("EXPFORM.1", page_printer("9000")), {31, 99, 32}), 35},
      {with_msns(print_request("EXPFORM.1", page_printer("9000")), {34, 31}), 180},
      {with_msns(print_request("EXPFORM.1", page_printer("9001")), {31}), 84},
      {with_msns(print_request("EXPFORM.1", page_printer("9000", "10001")), {31}), 85},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(code_of(ask_one(r.request)), r.code) << r.code;

  // The three lists are matched by position, so the first name and the first size belong to stock
  // 9000.
  Reply stocks = ask_one({{kEnum, ""}, {kStock, ""}});
  EXPECT_EQ(values_of(stocks, kId), (std::vector<std::string>{"9000", "9003"}));
  EXPECT_EQ(values_of(stocks, 177), (std::vector<std::string>{"DHL Airbill", "DHL Airbill (Pre)"}));
  EXPECT_EQ(values_of(stocks, 53), (std::vector<std::string>{"6.000", "6.000"}));
}

}  // namespace
}  // namespace dhl_bench
