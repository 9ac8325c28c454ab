// The DHL label through the document bench: one package by its 256 MSN on stock 9001, read back at
// the field table's positions by the bench's grid checker. The block letters' bytes travel as
// they are; for the checker they are written as #, _, [, ] and ^ (full, lower, left, right and
// upper half block).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dhl_bench.h"

namespace dhl_bench {
namespace {

using foundation::DhlPackageRecord;

// The saved reply with the five block characters, as its JSON escapes them, in the notation.
void to_notation(const std::string& from, const std::string& to) {
  std::ifstream in(from);
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::pair<const char*, const char*> names[] = {
      {"\\u00db", "#"}, {"\\u00dc", "_"}, {"\\u00dd", "["}, {"\\u00de", "]"}, {"\\u00df", "^"}};
  for (const auto& [escape, name] : names)
    for (size_t at = json.find(escape); at != std::string::npos; at = json.find(escape, at))
      json.replace(at, std::strlen(escape), name);
  std::ofstream(to) << json;
}

std::vector<std::string> block_rows(int row, const std::vector<std::string>& rows) {
  std::vector<std::string> fields;
  for (const std::string& text : rows) fields.push_back(std::to_string(row++) + ":6:18:" + text);
  return fields;
}

class ExpstickBench : public DhlDocumentBench {
 protected:
  void SetUp() override {
    DhlDocumentBench::SetUp();
    if (HasFatalFailure()) return;
    add_modules({"EXPSTICK"});
  }

  void write_packages() {
    std::vector<TransactionItemPtr> packages;
    DhlPackageRecord label = london_package(61, "4000000115", 2500);
    label.piece_listing = 1;
    label.dim_weight = 18;
    label.saturday_pickup = 1;
    label.proof_of_delivery = 1;
    label.declared_value = 200;
    packages.push_back(tree(label));
    DhlPackageRecord letter = london_package(62, "4000000122", 500);
    letter.piece_listing = 1;
    letter.packaging = foundation::kDhlPackagingLetter;
    DHL_SET(letter.destination, "l-r");
    packages.push_back(tree(letter));
    packages.push_back(tree(london_package(63, "4000000139", 1000)));  // takes no label
    write_transactions(9, std::move(packages));
  }

  // The label of the MSN on a printer, checked against its fields; marks: the advance.
  void check_label(int msn, const char* printer, const std::vector<std::string>& advance,
                   const std::vector<std::string>& fields) {
    Reply reply = ask_one(with_msns(print_request("EXPSTICK.1", page_printer("9001", printer)), {msn}), "label.json");
    ASSERT_EQ(code_of(reply), 0);
    to_notation(saved("label.json"), saved("label-notation.json"));
    std::vector<std::string> marks = advance;
    marks.push_back("33:1");
    std::string faults;
    EXPECT_EQ(check("grid_checker.py", grid_arguments(32, 80, marks, saved("label-notation.json"), fields), &faults),
              0)
        << faults;
  }
};

// What every label of the London consignee and the shipper prints.
const std::vector<std::string> kEveryLabel = {
    "3:6:35:PO 5521", "6:6:35:Harrow Instruments Ltd", "7:6:35:P. Okafor", "8:6:35:12 Wharf Road",
    "9:6:35:London", "10:6:35:N1 7GR", "11:6:35:United Kingdom", "8:44:8:8/21/04", "8:58:1:1",
    "24:6:35:Kestrel Outfitters", "25:6:35:Dana Whitfield", "26:6:35:400 Canal Street",
    "27:6:35:Chicago, IL  60606", "28:6:35:312-555-0144", "27:43:34:----------------------------------",
    "28:43:15:AIRBILL NUMBER", "29:43:15:SHIPPER ACCOUNT", "29:59:9:950000016", "31:34:6:Origin", "32:35:3:ORD"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ExpstickBench, ALabelWithItsMarksAndBlockLetters) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  std::vector<std::string> advance{"1:4"};
  advance.insert(advance.end(), 10, "1:2");
  advance.push_back("1:5");
  // Saturday, proof of delivery and declared value in that order; "LHR" in block letters.
  check_label(61, "1", advance,
              joined(joined(kEveryLabel, {"8:67:10:2.50 lbs.", "9:67:5:18", "9:72:4:DmWt",
                                          "11:43:34:->>_SATURDAY_<<-  POD  INS", "19:25:16:DOCUMENT",
                                          "28:59:10:4000000115"}),
                     block_rows(15, {"#    #  # ###", "#    #  # #  #", "#    #### ###", "#    #  # # #",
                                     "#### #  # #  #"})));
  // A letter is an express document; lower case draws as upper case, a hyphen as blanks.
  check_label(62, "3", {"1:4", "1:1", "1:5"},
              joined(joined(kEveryLabel, {"8:67:10:0.50 lbs.", "19:25:16:EXPRESS DOCUMENT", "28:59:10:4000000122"}),
                     block_rows(15, {"#       ###", "#       #  #", "#       ###", "#       # #",
                                     "####    #  #"})));
}

TEST_F(ExpstickBench, TheAdvanceByPrinterAndRefusedRequests) {
  write_packages();
  ASSERT_TRUE(start_bench(9)) << log();
  struct Advance {
    const char* printer;
    size_t feeds;
  };
  for (const Advance& a : {Advance{"5", 12}, Advance{"8", 17}}) {
    const Reply items = printed(ask_one(with_msns(print_request("EXPSTICK.1", page_printer("9001", a.printer)), {61})));
    Reply expected{{kPrintCmd, "4"}};
    expected.insert(expected.end(), a.feeds, Item{kPrintCmd, "2"});
    expected.push_back({kPrintCmd, "5"});
    ASSERT_GT(items.size(), expected.size());
    EXPECT_EQ(Reply(items.begin(), items.begin() + static_cast<long>(expected.size())), expected) << a.printer;
  }
  struct Refusal {
    Request request;
    int code;
  };
  const Refusal refusals[] = {
      {print_request("EXPSTICK.1", page_printer("9001")), 3},
      {with_msns(print_request("EXPSTICK.1", page_printer("9001")), {99}), 35},
      {with_msns(print_request("EXPSTICK.1", page_printer("9001")), {63}), 180},
      {with_msns(print_request("EXPSTICK.1", page_printer("9000")), {61}), 84},
      {with_msns(print_request("EXPSTICK.1", page_printer("9001", "10001")), {61}), 85},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(code_of(ask_one(r.request)), r.code) << r.code;
}

}  // namespace
}  // namespace dhl_bench
