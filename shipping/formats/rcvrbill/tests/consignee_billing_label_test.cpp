// The consignee billing label through the document bench: the weight in whole pounds rounded
// up, the oversize mark, the same items on every printer, and the requests it refuses.
#include <string>
#include <vector>

#include "ups_document_bench.h"

namespace ups_document_test {
namespace {

// Each test starts the bench with the package records it needs, sends print requests for RCVRBILL,
// and compares the status and the reply's items with literal expectations.
class ConsigneeBillingBench : public PackageDocumentBench {
 protected:
  ConsigneeBillingBench() : PackageDocumentBench("RCVRBILL") {}
};

// The flag set here is what the print function tests first; a package left at 0 is answered with
// 180 instead of a label.
UpsPackageRecord billed(int32_t msn, int32_t weight, bool oversize = false) {
  UpsPackageRecord package = consignee_package(msn, 1, weight);
  package.consignee_billing = 1;
  package.oversize = oversize ? 1 : 0;
  return package;
}

// Packages 51 to 54 are billed to the consignee. 55 is stored without the flag, and 56 is not
// stored at all, for the refusals below.
TEST_F(ConsigneeBillingBench, TheWeightAndTheOversizeMark) {
  ASSERT_TRUE(start_with({{billed(51, 1), {}},
                          {billed(52, 1000), {}},
                          {billed(53, 1001, true), {}},
                          {billed(54, 70000), {}},
                          {consignee_package(55), {}}}))
      << log();
  struct Case {
    int msn;
    std::vector<std::string> items;
  };
  // Weights count in thousandths of a pound: 1 gives (1 + 999) / 1000 = 1, 1000 gives 1999 / 1000
  // = 1, 1001 gives 2000 / 1000 = 2. The two empty items of 53 are the blank lines before the
  // mark.
  const Case cases[] = {
      {51, {"<1>", "     1", "<1>"}},
      {52, {"<1>", "     1", "<1>"}},
      {53, {"<1>", "     2", "", "", "        X", "<1>"}},
      {54, {"<1>", "     70", "<1>"}},
  };
  // The print function does not look at the printer, so one expected list serves all three.
  for (const char* printer : {"5", "9", "1"}) {
    for (const Case& c : cases) {
      const Reply reply = ask_one(package_request("RCVRBILL.1", printer, "1005", c.msn));
      ASSERT_EQ(code_of(reply), 0) << c.msn;
      EXPECT_EQ(printed(reply), items_of(c.items)) << printer << " " << c.msn;
    }
  }
  const Refusal refusals[] = {
      {"not billed to its consignee", package_request("RCVRBILL.1", "1", "1005", 55), 180},
      {"a package not there", package_request("RCVRBILL.1", "1", "1005", 56), 35},
      {"no MSN", package_request("RCVRBILL.1", "1", "1005", 0), 3},
      {"another stock", package_request("RCVRBILL.1", "1", "1004", 51), 84},
      {"a label printer", package_request("RCVRBILL.1", "10010", "1005", 51), 85},
  };
  expect_refused(refusals);
}

}  // namespace
}  // namespace ups_document_test
