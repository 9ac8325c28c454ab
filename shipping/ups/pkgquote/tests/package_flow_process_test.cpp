// PKGQUOTE as a process rating and storing packages: shipment lists, items, totals, tracking
// numbers from clients at once, the close-out and its undoing.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kmrtoken/token_ids.h"
#include "package_fixture.h"
#include "pkgquote_fixture.h"

namespace {

using pkgquote_test::chicago;
using pkgquote_test::code_of;
using pkgquote_test::PkgquoteProcess;
using pkgquote_test::Reply;
using pkgquote_test::Request;
using pkgquote_test::ship_date;
using pkgquote_test::value_of;

// The 1Z check digit worked by hand: letters count (letter - 'A' + 2) mod 10, the digits at odd
// places of the body after "1Z" once and those at even places twice.
bool valid_1z(const std::string& number) {
  // Length and prefix are checked first, since the code below indexes up to place 17.
  if (number.size() != 18 || number.compare(0, 2, "1Z") != 0) return false;
  int sum = 0;
  // Covers the 15 characters between the prefix and the check digit.
  for (size_t n = 2; n < 17; ++n) {
    const char c = number[n];
    const int value = c >= '0' && c <= '9' ? c - '0' : (c - 'A' + 2) % 10;
    sum += (n - 2) % 2 == 0 ? value : 2 * value;
  }
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten. For 1Z999AA10123456784
  // the sum is 96, so the digit is 10 - 6 = 4, the last character.
  return number[17] - '0' == (10 - sum % 10) % 10;
}

// A complete, valid item. The order of the entries matters to RequestsOnListsAnswerTheirErrors,
// which removes SHIPDATE by its position, 6.
Request package(const std::string& list, int shipper = 1) {
  return {{TOKEN_ITEM, ""},          {TOKEN_LISTID, list},     {TOKEN_SHIPPER, std::to_string(shipper)},
          {TOKEN_SERVICE, "1"},      {TOKEN_PKGTYPE, "1"},     {TOKEN_WEIGHT, "5"},
          {TOKEN_SHIPDATE, ship_date()}, {TOKEN_INVOICE, "INV-1"}, {TOKEN_RCPNA, chicago()}};
}

// Asks for a number without naming a list, so it can be repeated freely without starting one or
// adding packages.
Request tracking_number() {
  return {{TOKEN_QUERY, ""}, {TOKEN_TRACKNBR, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_SERVICE, "1"}, {TOKEN_RCPNA, chicago()}};
}

// Shipper 1 is locked and numbering its own packages when a test begins. The tests send their
// requests in later ask() calls and build on that lock: BAND and further MODIFY requests for
// shipper 1 succeed, while shipper 2, left unlocked, is refused.
class PackageFlow : public PkgquoteProcess {
 protected:
  void SetUp() override {
    PkgquoteProcess::SetUp();
    seed();
    start_hub();
    ASSERT_TRUE(start_server());
    // The seed shippers number their packages themselves only when told to.
    const std::vector<Reply> replies = ask({
        {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
        {{TOKEN_MODIFY, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_AUTOTRK, "True"}, {TOKEN_FIRSTTRK, "1000"},
         {TOKEN_LASTTRK, "9999999"}},
    });
    ASSERT_EQ(replies.size(), 2u);
    ASSERT_EQ(code_of(replies[0]), 0);
    ASSERT_EQ(code_of(replies[1]), 0) << value_of(replies[1], pkgquote_test::kMessage);
  }
};

// 5 pounds of Ground, Atlanta to Chicago (zone 006), commercial: the seed's standard chart.
constexpr const char* kGroundFivePoundsZone6 = "7.10";

// Proves the helper on its own, so that a failure in the flow tests points at the server's
// numbers. The third number is the second with only its check digit changed.
TEST(HandCheckDigit, KnownNumbers) {
  EXPECT_TRUE(valid_1z("1Z5915806855587736"));
  EXPECT_TRUE(valid_1z("1Z999AA10123456784"));
  EXPECT_FALSE(valid_1z("1Z999AA10123456785"));
}

TEST_F(PackageFlow, RatesAListStoresAManifestAndClosesOutTheDay) {
  // START without a LISTID makes the server choose one; in the next batch START names 41 and must
  // get the same id back.
  const std::vector<Reply> quote = ask({{{TOKEN_START, ""}}});
  ASSERT_EQ(quote.size(), 1u);
  ASSERT_EQ(code_of(quote[0]), 0);
  const std::string list = value_of(quote[0], TOKEN_LISTID);
  ASSERT_NE(list, "<none>");

  const std::vector<Reply> rated = ask({
      {{TOKEN_START, ""}, {TOKEN_LISTID, "41"}},
      package("41"),
      {{TOKEN_RATE, ""}, {TOKEN_LISTID, "41"}},
      {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}},
  });
  ASSERT_EQ(rated.size(), 4u);
  EXPECT_EQ(value_of(rated[0], TOKEN_LISTID), "41");
  EXPECT_EQ(code_of(rated[1]), 0) << value_of(rated[1], pkgquote_test::kMessage);
  EXPECT_EQ(code_of(rated[2]), 0) << value_of(rated[2], pkgquote_test::kMessage);
  EXPECT_EQ(value_of(rated[2], TOKEN_BASE), kGroundFivePoundsZone6);
  // Total equal to base means that no surcharge or discount entered this quote.
  EXPECT_EQ(value_of(rated[2], TOKEN_TOTAL), kGroundFivePoundsZone6);
  ASSERT_EQ(code_of(rated[3]), 0);
  const std::string manifest = value_of(rated[3], TOKEN_LISTID);
  EXPECT_NE(manifest, "<none>");
}

TEST_F(PackageFlow, ManifestPackagesGetNumbersAndBandAndUnbandMoveThem) {
  // Replies line up with requests: 0 is START, 1 and 2 are the packages, 3 is the END that totals
  // them, and 4 is a second END on a list that is gone.
  std::vector<Reply> replies = ask({{{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "51"}},
                                    package("51"),
                                    package("51"),
                                    {{TOKEN_END, ""}, {TOKEN_LISTID, "51"}},
                                    {{TOKEN_END, ""}, {TOKEN_LISTID, "51"}}});
  ASSERT_EQ(replies.size(), 5u);
  ASSERT_EQ(code_of(replies[0]), 0);
  std::set<std::string> numbers;
  for (int n : {1, 2}) {
    ASSERT_EQ(code_of(replies[n]), 0) << value_of(replies[n], pkgquote_test::kMessage);
    const std::string number = value_of(replies[n], TOKEN_TRACKNBR);
    // Fatal, because the MAXICODE check below takes a substring from offset 10.
    ASSERT_EQ(number.size(), 18u) << number;
    EXPECT_TRUE(valid_1z(number)) << number;
    numbers.insert(number);
    std::vector<std::string> maxicode;
    // Reads repeated MAXICODE entries by index until value_of reports none.
    for (int i = 0; value_of(replies[n], TOKEN_MAXICODE, i) != "<none>"; ++i) {
      maxicode.push_back(value_of(replies[n], TOKEN_MAXICODE, i));
    }
    ASSERT_EQ(maxicode.size(), 14u);
    EXPECT_EQ(maxicode[0], "606010000");
    // The symbol carries a shortened number, the prefix and the last 8 characters:
    // 1Z999AA10123456784 would give 1Z23456784.
    EXPECT_EQ(maxicode[3], "1Z" + number.substr(10));
    EXPECT_EQ(maxicode[12], "CHICAGO");
    EXPECT_EQ(maxicode[13], "IL");
  }
  EXPECT_EQ(numbers.size(), 2u);
  EXPECT_EQ(code_of(replies[3]), 0) << value_of(replies[3], pkgquote_test::kMessage);
  // Two packages at 7.10 each.
  EXPECT_EQ(value_of(replies[3], TOKEN_TOTAL), "14.20");
  EXPECT_NE(code_of(replies[4]), 0) << "END freed the list";

  const std::vector<Request> band{{{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}}};
  replies = ask(band);
  ASSERT_EQ(replies.size(), 1u);
  ASSERT_EQ(code_of(replies[0]), 0) << value_of(replies[0], pkgquote_test::kMessage);
  EXPECT_EQ(value_of(replies[0], TOKEN_TOTAL), "14.20");
  // The id returned by BAND is also the name of a file in the data directory, and UNBAND takes it
  // to undo the close-out.
  const std::string close_out = value_of(replies[0], TOKEN_ID);
  ASSERT_NE(close_out, "<none>");
  ASSERT_TRUE(std::filesystem::exists(root_ / "data" / close_out)) << close_out;

  // BAND is tried again before UNBAND, so the first reply shows that the day is empty and the
  // second that the refused attempt did not disturb the earlier close-out.
  replies = ask({band[0], {{TOKEN_UNBAND, ""}, {TOKEN_ID, close_out}}});
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_NE(code_of(replies[0]), 0) << "nothing left of the day to close out";
  EXPECT_EQ(code_of(replies[1]), 0) << value_of(replies[1], pkgquote_test::kMessage);
  EXPECT_FALSE(std::filesystem::exists(root_ / "data" / close_out));
  replies = ask(band);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(code_of(replies[0]), 0) << "the packages are back in the transactions file";
  // The same total as the first close-out shows that both packages came back.
  EXPECT_EQ(value_of(replies[0], TOKEN_TOTAL), "14.20");
}

TEST_F(PackageFlow, RequestsOnListsAnswerTheirErrors) {
  struct Case {
    const char* what;
    Request request;
    int code;
  };
  Request without_date = package("61");
  // Removes SHIPDATE, the seventh entry of package(). The list it names is started first, so the
  // missing date is what the server complains of, not the list.
  without_date.erase(without_date.begin() + 6);
  const Case cases[] = {
      {"RATE without LISTID", {{TOKEN_RATE, ""}}, 3},
      {"RATE of no list", {{TOKEN_RATE, ""}, {TOKEN_LISTID, "99"}}, 39},
      {"ITEM of no list", package("99"), 39},
      {"ITEM without SHIPDATE", without_date, 151},
      {"END of no list", {{TOKEN_END, ""}, {TOKEN_LISTID, "99"}}, 39},
      {"BAND of a shipper not locked", {{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "2"}, {TOKEN_ID, ship_date()}}, 183},
      {"UNBAND without ID", {{TOKEN_UNBAND, ""}}, 3},
  };
  // The START in front of the cases shifts the replies by one: case n is answered by reply n + 1.
  std::vector<Request> requests{{{TOKEN_START, ""}, {TOKEN_LISTID, "61"}}};
  for (const Case& c : cases) requests.push_back(c.request);
  const std::vector<Reply> replies = ask(requests);
  ASSERT_EQ(replies.size(), std::size(cases) + 1);
  for (size_t n = 0; n < std::size(cases); ++n) {
    EXPECT_EQ(code_of(replies[n + 1]), cases[n].code) << cases[n].what;
  }
}

TEST_F(PackageFlow, GroundSaverAnswersForTheShipperAndThePackage) {
  auto query = [](const char* paytype, bool calltag = false) {
    Request request{{TOKEN_QUERY, ""},       {TOKEN_GNDSAVER, ""},       {TOKEN_SHIPPER, "1"},
                    {TOKEN_SERVICE, "1"},     {TOKEN_PAYTYPE, paytype}, {TOKEN_RCPNA, chicago()}};
    if (calltag) request.push_back({TOKEN_CALLTAG, "True"});
    return request;
  };
  // The same query is asked before and after MODIFY switches the option on, so the change from
  // False to True comes from the shipper's setting. The last two show that freight collect and a
  // call tag still answer False with the option on.
  const std::vector<Reply> replies = ask({
      query("0"),
      {{TOKEN_MODIFY, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_GNDSAVER, "True"}, {TOKEN_GNDSAVER, "0.0500"}},
      query("0"),
      query("2"),  // freight collect
      query("1", true),
  });
  ASSERT_EQ(replies.size(), 5u);
  // The null entry belongs to the MODIFY reply, whose code is checked but which has no answer to
  // compare.
  const char* expected[] = {"False", nullptr, "True", "False", "False"};
  for (size_t n = 0; n < replies.size(); ++n) {
    EXPECT_EQ(code_of(replies[n]), 0) << n << " " << value_of(replies[n], pkgquote_test::kMessage);
    if (expected[n] != nullptr) {
      EXPECT_EQ(value_of(replies[n], TOKEN_VALUE), expected[n]) << n;
    }
  }
}

// Charts loaded between two RATEs of one connection (so on one serving thread) price the second:
// a shipper's BOOK chart replaces the standard one, a chart loaded again replaces the one before,
// and a discount chart loaded later takes its share off.
TEST_F(PackageFlow, EveryChartLoadPricesTheNextRateOfTheSameConnection) {
  // The chart has one price row, 150, which also prices the 5-pound package. Zone 006 is the fifth
  // of its seven columns, so only that price varies; the 1.00 in the others would expose a lookup
  // in the wrong zone.
  auto book_chart = [&](const char* file, const char* zone_six) {
    std::ofstream(root_ / "import" / file) << "[start]      GND_COM\n[name]       Own ground\n[date]       1/5/98\n"
                                              "[ratemethod] BOOK\n[zones]      002 003 004 005 006 007 008\n"
                                              "150    1.00 1.00 1.00 1.00 "
                                           << zone_six << " 1.00 1.00\n[end]\n";
  };
  book_chart("OWN1.DAT", "6.25");
  book_chart("OWN2.DAT", "5.55");
  std::ofstream(root_ / "import" / "ZONE6.DAT") << "[start]    discounts\n[name]     Zone six\n[service]  GND\n"
                                                   "[zone]     006-006\n[weight]   \n[discount] 10.00%\n[end]\n";
  // The return type is spelled out because a lambda cannot deduce one from a braced list.
  auto load = [](const char* file) -> Request {
    return {{TOKEN_LOAD, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, file}};
  };
  const Request rate{{TOKEN_RATE, ""}, {TOKEN_LISTID, "61"}};
  // One ask() call keeps everything on one connection. Rating does not use up the list, so the
  // same package is priced four times, in replies 2, 4, 6 and 8.
  const std::vector<Reply> replies = ask({
      {{TOKEN_START, ""}, {TOKEN_LISTID, "61"}},
      package("61"),
      rate,
      load("OWN1.DAT"),
      rate,
      load("OWN2.DAT"),
      rate,
      load("ZONE6.DAT"),
      rate,
  });
  ASSERT_EQ(replies.size(), 9u);
  for (size_t n = 0; n < replies.size(); ++n) {
    ASSERT_EQ(code_of(replies[n]), 0) << n << " " << value_of(replies[n], pkgquote_test::kMessage);
  }
  EXPECT_EQ(value_of(replies[2], TOKEN_BASE), kGroundFivePoundsZone6);
  EXPECT_EQ(value_of(replies[4], TOKEN_BASE), "6.25");
  EXPECT_EQ(value_of(replies[6], TOKEN_BASE), "5.55");
  EXPECT_EQ(value_of(replies[6], TOKEN_DISCOUNT), "0.00");
  EXPECT_EQ(value_of(replies[8], TOKEN_BASE), "5.55");
  // Ten percent of 5.55 is 0.555, rounded up to 0.56, which leaves 4.99.
  EXPECT_EQ(value_of(replies[8], TOKEN_DISCOUNT), "0.56");
  EXPECT_EQ(value_of(replies[8], TOKEN_TOTAL), "4.99");
}

TEST_F(PackageFlow, TrackingNumbersFromTwoClientsAtOnceAreNeverShared) {
  constexpr int kEach = 150;
  const std::filesystem::path go = root_ / "go";
  std::vector<Reply> replies[2];
  std::atomic<int> running{2};
  auto client = [&](int which) {
    // Each thread writes only its own element of replies, so that array needs no lock. The counter
    // drops after the replies are stored and is shared with the reading loop below, hence atomic.
    replies[which] = ask(std::vector<Request>(kEach, tracking_number()), 0, go.string());
    --running;
  };
  std::thread first(client, 0), second(client, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // both connected and waiting
  // Creating the file releases both clients together; the temporary stream closes it at the end of
  // the statement.
  std::ofstream(go).put('\n');
  // The server logs every request: read its output meanwhile, or it stops on a full pipe.
  while (running > 0) server_->lines(20);
  first.join();
  second.join();
  std::set<std::string> numbers;
  for (const std::vector<Reply>& answers : replies) {
    ASSERT_EQ(answers.size(), static_cast<size_t>(kEach));
    for (const Reply& reply : answers) {
      ASSERT_EQ(code_of(reply), 0) << value_of(reply, pkgquote_test::kMessage);
      const std::string number = value_of(reply, TOKEN_TRACKNBR);
      EXPECT_TRUE(valid_1z(number)) << number;
      numbers.insert(number);
    }
  }
  // A set drops repeats, so 300 entries from 300 requests means no number was given out twice.
  EXPECT_EQ(numbers.size(), 2u * kEach);
  // The two connections' threads took turns: the requests really ran at once.
  std::vector<std::string> order;
  // Drops whatever precedes the thread marker, so that lines are compared from the marker on.
  for (const std::string& line : server_->lines(100)) {
    const size_t at = line.find("Write: Thread ");
    if (at != std::string::npos) order.push_back(line.substr(at));
  }
  int turns = 0;
  // Counts changes between neighbouring entries: A A B B A makes two. Clients served strictly one
  // after the other would make a single change, so three or more need interleaving.
  for (size_t n = 1; n < order.size(); ++n) turns += order[n] != order[n - 1] ? 1 : 0;
  EXPECT_GE(turns, 3) << "the clients ran one after the other";
}

}  // namespace
