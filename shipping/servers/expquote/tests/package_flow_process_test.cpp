// Packages through EXPQUOTE as a process: a manifest list with airbill numbers from the range,
// its rating, its end and the band; the checks' refusals; the domestic label flag.
#include "expquote_fixture.h"
#include "kmrtoken/token_ids.h"
#include "package_fixture.h"

namespace {

using expquote_test::chicago;
using expquote_test::code_of;
using expquote_test::ExpquoteProcess;
using expquote_test::Reply;
using expquote_test::Request;
using expquote_test::ship_date;
using expquote_test::value_of;

Request package(const std::string& list, const std::string& reference = "PO-1") {
  return {{TOKEN_ITEM, ""},        {TOKEN_LISTID, list},       {TOKEN_SERVICE, "1"},
          {TOKEN_PKGTYPE, "100"},  {TOKEN_WEIGHT, "2.5"},      {TOKEN_SHIPDATE, ship_date()},
          {TOKEN_REF, reference},  {TOKEN_RCPNA, chicago()}};
}

class ExpquotePackages : public ExpquoteProcess {
 protected:
  void SetUp() override {
    ExpquoteProcess::SetUp();
    seed({"--shipper", "1:ACME:1", "--shipper", "2:GLOBEX:2"});
    start_hub();
    ASSERT_TRUE(start_server());
  }
};

TEST_F(ExpquotePackages, ManifestListTakesAirbillNumbersFromTheRangeAndIsRatedAsOneShipment) {
  const std::vector<Reply> replies = ask({
      {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
      {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "51"}, {TOKEN_SHIPPER, "1"}},
      package("51"),
      package("51"),
      {{TOKEN_RATE, ""}, {TOKEN_LISTID, "51"}},
      {{TOKEN_END, ""}, {TOKEN_LISTID, "51"}},
      {{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}},
      {{TOKEN_ENUM, ""}, {TOKEN_CONTROL, ""}, {TOKEN_SHIPPER, "1"}},
  });
  ASSERT_EQ(replies.size(), 8u);
  for (size_t n = 0; n < replies.size(); ++n) EXPECT_EQ(code_of(replies[n]), 0) << n;
  EXPECT_EQ(value_of(replies[2], TOKEN_TRACKNBR), "0000010006");
  EXPECT_EQ(value_of(replies[3], TOKEN_TRACKNBR), "0000010006") << "one shipment, one airbill";
  EXPECT_EQ(value_of(replies[2], TOKEN_RTCODE), "ORD");
  EXPECT_EQ(value_of(replies[2], TOKEN_COMMITMENT), "40");
  // 2 x 3 lb in zone 1: 10 lb at 45.00 and the 2.00 of what is not a document.
  EXPECT_EQ(value_of(replies[4], TOKEN_BASE), "47.00");
  EXPECT_EQ(value_of(replies[4], TOKEN_TOTAL), "47.00");
  EXPECT_EQ(value_of(replies[4], TOKEN_BUNDLEID), "<none>") << "a list only rated keeps no bundle";
  EXPECT_NE(value_of(replies[5], TOKEN_BUNDLEID), "<none>");
  EXPECT_NE(value_of(replies[6], TOKEN_ID), "<none>");
  EXPECT_EQ(value_of(replies[7], TOKEN_INVOICE), "1");
  EXPECT_EQ(value_of(replies[7], TOKEN_TRACKNBR), "0000010006");
}

TEST_F(ExpquotePackages, ItemChecksRefuseInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    int code;
  };
  const Case cases[] = {
      {"no list", {{TOKEN_LISTID, "77"}}, 39},
      {"a Sunday", {{TOKEN_SHIPDATE, std::to_string(std::stoul(ship_date()) - 1)}}, 151},
      {"a pay type not taken", {{TOKEN_PAYTYPE, "2"}}, 82},
      {"a third party to bill", {{TOKEN_TPB, "True"}}, 281},
      {"an unknown packaging", {{TOKEN_PKGTYPE, "50"}}, 194},
      {"a letter too heavy", {{TOKEN_PKGTYPE, "103"}, {TOKEN_WEIGHT, "0.6"}}, 44},
      {"no weight", {{TOKEN_WEIGHT, "0"}}, 44},
      {"too heavy", {{TOKEN_WEIGHT, "550.001"}}, 44},
      {"an unknown service", {{TOKEN_SERVICE, "7"}}, 38},
      {"two dimensions", {{TOKEN_LENGTH, "10"}, {TOKEN_WIDTH, "10"}}, 86},
      {"declared value above 250.00", {{TOKEN_DECVAL, "250.01"}}, 216},
      {"an airbill number failing its check", {{TOKEN_TRACKNBR, "1234567890"}}, 120},
  };
  std::vector<Request> requests{{{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
                                {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "61"}, {TOKEN_SHIPPER, "1"}}};
  for (const Case& c : cases) {
    Request request = package("61");
    for (const auto& [id, value] : c.changes) {
      bool replaced = false;
      for (auto& item : request) {
        if (item.first == id) {
          item.second = value;
          replaced = true;
        }
      }
      if (!replaced) request.push_back({id, value});
    }
    requests.push_back(request);
  }
  const std::vector<Reply> replies = ask(requests);
  ASSERT_EQ(replies.size(), requests.size());
  for (size_t n = 0; n < std::size(cases); ++n) EXPECT_EQ(code_of(replies[n + 2]), cases[n].code) << cases[n].what;
}

TEST_F(ExpquotePackages, ItemAndBandNeedTheShipperLocked) {
  const std::vector<Reply> replies = ask({
      {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "71"}, {TOKEN_SHIPPER, "1"}},
      package("71"),
      {{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}},
  });
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(code_of(replies[1]), 183);
  EXPECT_EQ(code_of(replies[2]), 183);
}

}  // namespace
