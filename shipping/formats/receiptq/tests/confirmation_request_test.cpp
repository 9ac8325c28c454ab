// The delivery confirmation request through the document bench: its items in order for the
// printer fed line by line and the others, with and without the pitch commands, the
// confirmation number and the signature mark; and the requests it refuses.
#include <string>
#include <vector>

#include "ups_document_bench.h"

namespace ups_document_test {
namespace {

// The tests store packages through the bench, ask for the form on stock 1004, and compare the
// reply item by item, so a single blank line too many or too few fails.
class ConfirmationBench : public PackageDocumentBench {
 protected:
  ConfirmationBench() : PackageDocumentBench("RECEIPTQ") {}
};

// All three flags are set, so every optional line appears. The number has exactly 11 characters,
// which fills the padded first copy on the form's last line without cutting it.
UpsPackageRecord numbered_package() {
  UpsPackageRecord package = consignee_package(41);
  package.aod = 1;
  package.aod_sig = 1;
  package.aod_alt = 1;
  UPS_SET(package.aod_num, "D1234567890");
  return package;
}

// Only the confirmation flag is added: enough to get a form, but one with neither number nor
// signature mark.
UpsPackageRecord plain_package() {
  UpsPackageRecord package = consignee_package(42);
  package.aod = 1;
  return package;
}

std::vector<std::string> repeated(size_t count, const std::string& line) {
  return std::vector<std::string>(count, line);
}

TEST_F(ConfirmationBench, TheFormItemByItem) {
  ASSERT_TRUE(start_with({{numbered_package(), {}}, {plain_package(), {}}})) << log();
  const std::vector<std::string> pitched = {"<7>", "    A12B34", "<5>"};
  const std::vector<std::string> unpitched = {"        A12B34"};
  // Everything after the opening command. The shipper lines are a parameter because they are the
  // only part that depends on the pitch commands.
  const auto numbered_body = [](const std::vector<std::string>& shipper) {
    return joined({shipper,
                   repeated(2, ""),
                   {"               D1234567890"},
                   repeated(7, ""),
                   {"       XX"},
                   repeated(14, ""),
                   {" D1234567890         D1234567890", "<1>"}});
  };
  // The single empty item stands where the number would be. The signature mark has no such
  // substitute, so the 7 and 14 blank lines follow each other directly.
  const std::vector<std::string> plain_body =
      joined({pitched, repeated(2, ""), {""}, repeated(7, ""), repeated(14, ""), {"<1>"}});
  struct Case {
    const char* what;
    const char* printer;
    const char* pitch;  // PRINTCMD occurrence 4; empty: the printer's description stops before it
    int msn;
    std::vector<std::string> items;
  };
  // The opening and the pitch vary independently: printer 5 appears with and without pitch
  // commands, and so does printer 1 or 9 with its single <1>. The case with an empty pitch shows
  // that a description ending early is treated like a 0 there.
  const Case cases[] = {
      {"printer 5", "5", "1", 41, joined({repeated(34, "<2>"), numbered_body(pitched)})},
      {"printer 9", "9", "1", 41, joined({{"<1>"}, numbered_body(pitched)})},
      {"printer 1", "1", "1", 41, joined({{"<1>"}, numbered_body(pitched)})},
      {"no pitch commands", "1", "0", 41, joined({{"<1>"}, numbered_body(unpitched)})},
      {"a description without them", "5", "", 41, joined({repeated(34, "<2>"), numbered_body(unpitched)})},
      {"no number and no signature", "9", "1", 42, joined({{"<1>"}, plain_body})},
  };
  for (const Case& c : cases) {
    const Reply reply = ask_one(package_request("RECEIPTQ.1", c.printer, "1004", c.msn, c.pitch));
    // Stops at the first refused request, since its items would say nothing about the layout.
    ASSERT_EQ(code_of(reply), 0) << c.what;
    EXPECT_EQ(printed(reply), items_of(c.items)) << c.what;
  }
}

// Package 43 is stored without the confirmation flag and gives 180, while 77 is not stored and
// gives 35. The last three use 41, or no MSN at all, so that package 41 itself cannot be the
// reason for 84 or 85.
TEST_F(ConfirmationBench, RefusedRequestsSendNothing) {
  ASSERT_TRUE(start_with({{numbered_package(), {}}, {consignee_package(43), {}}})) << log();
  const Refusal refusals[] = {
      {"no delivery confirmation", package_request("RECEIPTQ.1", "1", "1004", 43), 180},
      {"a package not there", package_request("RECEIPTQ.1", "1", "1004", 77), 35},
      {"no MSN", package_request("RECEIPTQ.1", "1", "1004", 0), 3},
      {"the COD tag's stock", package_request("RECEIPTQ.1", "1", "1000", 41), 84},
      {"printer 10000", package_request("RECEIPTQ.1", "10000", "1004", 41), 85},
  };
  expect_refused(refusals);
}

}  // namespace
}  // namespace ups_document_test
