// Packages through EXPQUOTE as a process: a manifest list with airbill numbers from the range,
// its rating, its end and the band; airbill numbers taken by many clients while another bands;
// the checks' refusals; the domestic label flag.
#include <atomic>
#include <map>
#include <thread>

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

// A consignee like chicago()'s at another ZIP code.
std::string consignee_at(const std::string& zip, const std::string& city, const std::string& state) {
  const std::string fields[] = {zip, "998", "Consignee", "", "1 Elm St", "", city, state, "", "", "0", zip + "0000"};
  std::string line;
  for (const std::string& field : fields) line += field + expquote_test::kFieldEnd;
  return line;
}

Request package(const std::string& list, const std::string& reference = "PO-1") {
  return {{TOKEN_ITEM, ""},        {TOKEN_LISTID, list},       {TOKEN_SERVICE, "1"},
          {TOKEN_PKGTYPE, "100"},  {TOKEN_WEIGHT, "2.5"},      {TOKEN_SHIPDATE, ship_date()},
          {TOKEN_REF, reference},  {TOKEN_RCPNA, chicago()}};
}

// The request with the items given in place of its own of the same ids, or added.
Request with(Request request, const std::vector<std::pair<int, std::string>>& changes) {
  for (const auto& [id, value] : changes) {
    bool replaced = false;
    for (auto& item : request) {
      if (item.first == id) {
        item.second = value;
        replaced = true;
      }
    }
    if (!replaced) request.push_back({id, value});
  }
  return request;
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

// Each client numbers its own packages; the banding one ends and bands a list of one package
// each round, which moves the invoice counter kept in the same record as the last airbill number.
TEST_F(ExpquotePackages, AirbillNumbersStayOneEachWhileAnotherClientBands) {
  ASSERT_EQ(code_of(ask_one({{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}})), 0);
  constexpr int kClients = 8, kPackages = 60, kBands = 25;
  auto start = [](const std::string& list) -> Request {
    return {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, list}, {TOKEN_SHIPPER, "1"}};
  };
  std::vector<std::vector<Reply>> replies(kClients + 1);
  std::atomic<int> running{kClients + 1};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      const std::string list = std::to_string(100 + c);
      std::vector<Request> requests{start(list)};
      for (int n = 0; n < kPackages; ++n) {
        requests.push_back(package(list, "C" + std::to_string(c) + "-" + std::to_string(n)));
      }
      replies[static_cast<size_t>(c)] = ask(requests);
      --running;
    });
  }
  clients.emplace_back([&] {
    std::vector<Request> requests;
    for (int n = 0; n < kBands; ++n) {
      const std::string list = std::to_string(200 + n);
      requests.push_back(start(list));
      requests.push_back(package(list, "B" + std::to_string(n)));
      requests.push_back({{TOKEN_END, ""}, {TOKEN_LISTID, list}});
      requests.push_back({{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}});
    }
    replies[kClients] = ask(requests);
    --running;
  });
  // The server logs every request: its output is read on while the clients talk to it.
  while (running > 0) server_->lines(20);
  for (std::thread& client : clients) client.join();

  std::map<std::string, int> handed_out;
  for (size_t c = 0; c < replies.size(); ++c) {
    const size_t expected = c < kClients ? 1 + kPackages : 4 * kBands;
    ASSERT_EQ(replies[c].size(), expected) << "client " << c;
    for (size_t n = 0; n < replies[c].size(); ++n) {
      EXPECT_EQ(code_of(replies[c][n]), 0) << "client " << c << ", request " << n;
      const std::string airbill = value_of(replies[c][n], TOKEN_TRACKNBR);
      if (airbill != "<none>") ++handed_out[airbill];
    }
  }
  EXPECT_EQ(handed_out.size(), static_cast<size_t>(kClients * kPackages + kBands));
  for (const auto& [airbill, times] : handed_out) EXPECT_EQ(times, 1) << airbill << " was handed out more than once";
  // Neither counter lost a step to the other.
  const Reply control = ask_one({{TOKEN_ENUM, ""}, {TOKEN_CONTROL, ""}, {TOKEN_SHIPPER, "1"}});
  EXPECT_EQ(value_of(control, TOKEN_INVOICE), std::to_string(kBands));
  EXPECT_EQ(value_of(control, TOKEN_TRACKNBR), handed_out.rbegin()->first);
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
      {"Saturday delivery where the ZIP has no Saturday flag", {{TOKEN_SATDEL, "True"}}, 37},
      {"a ZIP no station serves", {{TOKEN_RCPNA, consignee_at("00123", "Aguadilla", "PR")}}, 25},
      {"Saturday delivery to a ZIP the flag table does not list",
       {{TOKEN_RCPNA, consignee_at("00123", "Aguadilla", "PR")}, {TOKEN_SATDEL, "True"}},
       37},
      {"two dimensions", {{TOKEN_LENGTH, "10"}, {TOKEN_WIDTH, "10"}}, 86},
      {"declared value above 250.00", {{TOKEN_DECVAL, "250.01"}}, 216},
      {"an airbill number failing its check", {{TOKEN_TRACKNBR, "1234567890"}}, 120},
  };
  std::vector<Request> requests{{{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
                                {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "61"}, {TOKEN_SHIPPER, "1"}}};
  for (const Case& c : cases) requests.push_back(with(package("61"), c.changes));
  const std::vector<Reply> replies = ask(requests);
  ASSERT_EQ(replies.size(), requests.size());
  for (size_t n = 0; n < std::size(cases); ++n) EXPECT_EQ(code_of(replies[n + 2]), cases[n].code) << cases[n].what;
}

TEST_F(ExpquotePackages, ArrivalCountsTheCommitmentsDays) {
  const std::vector<Reply> replies = ask({
      {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
      {{TOKEN_START, ""}, {TOKEN_LISTID, "91"}, {TOKEN_SHIPPER, "1"}},
      package("91"),
      with(package("91", "PO-2"), {{TOKEN_RCPNA, consignee_at("75201", "Dallas", "TX")}}),
      with(package("91", "PO-3"), {{TOKEN_RCPNA, consignee_at("99501", "Anchorage", "AK")}}),
  });
  ASSERT_EQ(replies.size(), 5u);
  // Monday 28 December 2026 to Tuesday, Wednesday and Thursday.
  const struct {
    const char* what;
    const char* commitment;
    int16_t day;
  } expected[] = {{"Chicago, next day by noon", "40", 29}, {"Dallas, second day", "95", 30},
                  {"Anchorage, three days", "120", 31}};
  for (size_t n = 0; n < std::size(expected); ++n) {
    const Reply& reply = replies[n + 2];
    ASSERT_EQ(code_of(reply), 0) << expected[n].what;
    EXPECT_EQ(value_of(reply, TOKEN_COMMITMENT), expected[n].commitment) << expected[n].what;
    foundation::DateRec arrive{};
    arrive.year = 2026;
    arrive.month = 12;
    arrive.day = expected[n].day;
    EXPECT_EQ(value_of(reply, TOKEN_ARRIVE), std::to_string(foundation::date_to_long(arrive))) << expected[n].what;
  }
}

// The connection's thread keeps the tables it rated with: a charge changed meanwhile still counts.
TEST_F(ExpquotePackages, ARateAfterAChargeChangedUsesTheNewAmount) {
  const std::vector<Reply> replies = ask({
      {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
      {{TOKEN_START, ""}, {TOKEN_LISTID, "93"}, {TOKEN_SHIPPER, "1"}},
      with(package("93"), {{TOKEN_DECVAL, "150"}}),
      {{TOKEN_RATE, ""}, {TOKEN_LISTID, "93"}},
      {{TOKEN_MODIFY, ""}, {TOKEN_SPECVALUE, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, "3"}, {TOKEN_VALUE, "0.75"}},
      {{TOKEN_RATE, ""}, {TOKEN_LISTID, "93"}},
  });
  ASSERT_EQ(replies.size(), 6u);
  for (size_t n = 0; n < replies.size(); ++n) EXPECT_EQ(code_of(replies[n]), 0) << n;
  // 150.00 declared: two started hundreds at 0.50, then at 0.75.
  EXPECT_EQ(value_of(replies[3], TOKEN_DECVAL), "1.00");
  EXPECT_EQ(value_of(replies[5], TOKEN_DECVAL), "1.50");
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
